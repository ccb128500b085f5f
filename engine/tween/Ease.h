#pragma once

namespace engine {

// Easing curves of a tween, named as the game's scripts name them. Unset takes DOTween::defaultEaseType.
enum class Ease {
  Unset,
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  OutBounce,
  Flash,
};

}  // namespace engine
