#include "engine/render/DynamicResolution.h"

#include <algorithm>
#include <cmath>

namespace engine {

DynamicResolution::DynamicResolution(const Settings& settings)
    : settings_(settings), calmNeeded_(std::max(settings.calmWindows, 1)) {}

int DynamicResolution::Levels() const {
  if (settings_.step <= 0 || settings_.maxScale <= settings_.minScale) return 0;
  return static_cast<int>(std::ceil((settings_.maxScale - settings_.minScale) / settings_.step - 1e-4f));
}

float DynamicResolution::scale() const {
  return std::max(settings_.maxScale - static_cast<float>(level_) * settings_.step, settings_.minScale);
}

bool DynamicResolution::AddFrame(double intervalMs) {
  if (!(intervalMs > 0) || intervalMs > settings_.ignoreAboveMs) return false;
  window_[static_cast<size_t>(filled_++)] = intervalMs;
  if (filled_ < kWindowFrames) return false;
  filled_ = 0;
  auto middle = window_.begin() + kWindowFrames / 2;
  std::nth_element(window_.begin(), middle, window_.end());
  const int before = level_;
  Judge(*middle);
  return level_ != before;
}

void DynamicResolution::Judge(double medianMs) {
  const double target = settings_.targetMs;
  if (medianMs > target * settings_.slowFactor) {
    calm_ = 0;
    // Slow right after a step up: that step was too much, so back to the scale that held, and the
    // next try waits longer.
    if (sinceRaise_ >= 0) {
      calmNeeded_ = std::min(calmNeeded_ * 2, std::max(settings_.maxCalmWindows, 1));
      sinceRaise_ = -1;
      level_ = std::min(level_ + 1, Levels());
      return;
    }
    // Taking the frame's time to go with the area drawn, the side shrinks by the root of the excess;
    // where part of it does not, the next slow window goes on down.
    const float wanted = scale() * static_cast<float>(std::sqrt(target / medianMs));
    int level = std::min(level_ + 1, Levels());
    while (level < Levels() &&
           settings_.maxScale - static_cast<float>(level) * settings_.step > wanted + 1e-4f)
      ++level;
    level_ = level;
    return;
  }
  // A step up that held: the wait for the next one shortens again.
  if (sinceRaise_ >= 0 && ++sinceRaise_ >= settings_.settleWindows) {
    sinceRaise_ = -1;
    calmNeeded_ = std::max(calmNeeded_ / 2, std::max(settings_.calmWindows, 1));
  }
  if (medianMs > target * settings_.onTimeFactor) {
    calm_ = 0;
    return;
  }
  if (++calm_ >= calmNeeded_ && level_ > 0) {
    --level_;
    calm_ = 0;
    sinceRaise_ = 0;
  }
}

}  // namespace engine
