#pragma once
#include <memory>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Sprite.h"

namespace engine {

struct RenderTexture;
class Tween;

// A UI picture: a sprite (or a plain colour without one) stretched over its rectangle, or, when
// Filled, only the part `fillAmount` uncovers, as health, power-up and progress bars are drawn.
//
// `fillOrigin` is where the fill starts, by method:
//   Horizontal: 0 left, 1 right.               Vertical: 0 bottom, 1 top.
//   Radial90:   0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right (the corner it turns about).
//   Radial180:  0 bottom, 1 left, 2 top, 3 right (the edge it turns about).
//   Radial360:  0 bottom, 1 right, 2 top, 3 left (where the sweep starts around the centre).
// Radial fills sweep clockwise on screen when `fillClockwise` is set.
class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  std::shared_ptr<Sprite> sprite;
  // When set, drawn instead of the sprite, re-uploaded whenever its version changes (a video's frames).
  std::shared_ptr<RenderTexture> renderTexture;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }
  Tween& DOFillAmount(float endValue, float duration);

  // The part of the rectangle to draw, as a triangle fan in fractions of the rectangle (0..1 on each
  // axis): triangles (p0, pi, pi+1). Empty when nothing shows; the whole rectangle unless Filled.
  std::vector<Vector2> FillShape() const;
  // The rectangle the sprite is drawn in, in the object's local space: the RectTransform's, or with
  // preserveAspect the largest one of the sprite's shape inside it, placed by the pivot.
  Rect DrawRect() const;

 private:
  float fillAmount_ = 1;
};

}  // namespace engine
