#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/math/Color.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Tween;

// A sprite drawn in the 3D world on its object's XY plane, facing -Z (towards a camera behind it),
// sized by the sprite's pixels per unit and the object's scale: the signs over the hero, for one.
class SpriteRenderer : public Component {
 public:
  std::shared_ptr<Sprite> sprite;
  bool flipX = false;
  bool flipY = false;
  int sortingOrder = 0;  // among sprites, higher draws later

  const Color& color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  Tween& DOColor(const Color& endValue, float duration);
  Tween& DOFade(float endAlpha, float duration);

 protected:
  void EngineBecameLive() override { DrawList::Join(this, DrawList::Kind::Sprite, drawSlot_); }
  void EngineBecameDormant() override { DrawList::Leave(drawSlot_); }

 private:
  Color color_ = Color::white();
  int drawSlot_ = -1;
};

}  // namespace engine
