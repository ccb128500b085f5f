// The Material shortcuts. The tween holds the material weakly (its target Ref), so a material whose
// last owner lets go is freed and its tweens die silently on their next step.
#include "engine/render/Material.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenValue.h"

namespace engine {

Tween& Material::DOColor(const Color& endValue, float duration) {
  return DOColor(endValue, "_Color", duration);
}

Tween& Material::DOColor(const Color& endValue, const std::string& property, float duration) {
  tweened_ = true;
  return TweenManager::Current().To(
      this, [this, property] { return TweenValue<Color>::Pack(GetColor(property)); },
      [this, property](const Vector4& v) { SetColor(property, TweenValue<Color>::Unpack(v)); },
      TweenValue<Color>::Pack(endValue), duration);
}

}  // namespace engine
