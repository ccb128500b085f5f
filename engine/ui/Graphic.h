#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"

namespace engine {

class Tween;

class Canvas;
class RectTransform;

// Something a canvas draws in its RectTransform's rectangle: the base of images and texts.
// A graphic with `raycastTarget` takes presses: it blocks whatever is drawn below it and hands the
// press to the nearest button at or above its object.
class Graphic : public Component {
 public:
  bool raycastTarget = true;
  // Multiplied into the colour when drawn; a button sets it on its target graphic for the pressed
  // and disabled looks, so the game's own colour is never overwritten.
  Color tint = Color::white();

  const Color& color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  // Tweens of the colour and its alpha (the phone engine's image fades).
  Tween& DOColor(const Color& endValue, float duration);
  Tween& DOFade(float endAlpha, float duration);

  RectTransform* rectTransform() const;
  Canvas* canvas() const;
  // The colour the renderer uses: colour times tint, alpha times the canvas groups' alpha.
  Color DrawColor() const;
  // Whether a press at `screenPoint` stops at this graphic: it is live, a raycast target, no canvas
  // group lets presses through, and the point is inside its rectangle. `refresh` as for
  // RectTransform::ContainsScreenPoint.
  bool IsRaycastHit(Vector2 screenPoint, bool refresh = true) const;

 protected:
  Graphic() = default;
  void EngineAwake() override;

 private:
  Color color_ = Color::white();
};

}  // namespace engine
