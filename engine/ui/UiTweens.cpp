// Tween shortcuts of the UI and sprite components, built on the generic tween front.
#include "engine/tween/DOTween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"

namespace engine {

// Both lambdas hold a bare `this`, so they may run only while the component exists.
Tween& Graphic::DOColor(const Color& endValue, float duration) {
  return DOTween::To(this, [this] { return color(); }, [this](Color c) { SetColor(c); }, endValue, duration);
}

Tween& Graphic::DOFade(float endAlpha, float duration) {
  // Red, green and blue are taken at the time of the call and become end values too, so the fade
  // drives the whole colour, not alpha alone.
  Color end = color();
  end.a = endAlpha;
  return DOColor(end, duration);
}

Tween& Image::DOFillAmount(float endValue, float duration) {
  return DOTween::To(this, [this] { return fillAmount(); }, [this](float v) { SetFillAmount(v); }, endValue,
                     duration);
}

Tween& SpriteRenderer::DOColor(const Color& endValue, float duration) {
  return DOTween::To(this, [this] { return color(); }, [this](Color c) { SetColor(c); }, endValue, duration);
}

Tween& SpriteRenderer::DOFade(float endAlpha, float duration) {
  // As in Graphic, the current red, green and blue become part of the tween's target.
  Color end = color();
  end.a = endAlpha;
  return DOColor(end, duration);
}

}  // namespace engine
