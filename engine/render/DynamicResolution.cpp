#include "engine/render/DynamicResolution.h"

#include <algorithm>
#include <cmath>

namespace engine {

DynamicResolution::DynamicResolution(const Settings& settings) : settings_(settings) {
  riseWait_.fill(std::max(settings.calmWindows, 1));
}

int DynamicResolution::Levels() const {
  if (settings_.step <= 0 || settings_.maxScale <= settings_.minScale) return 0;
  return std::min(
      static_cast<int>(std::ceil((settings_.maxScale - settings_.minScale) / settings_.step - 1e-4f)),
      kMaxLevels);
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
  const int longest = std::max(settings_.maxCalmWindows, 1);
  ++held_;
  if (medianMs > target * settings_.slowFactor) {
    calm_ = 0;
    const int before = level_;
    if (raised_) {
      // Slow at a scale a step up reached: back to the one that held, and the next try waits longer.
      riseWait_[static_cast<size_t>(level_)] = std::min(riseWait_[static_cast<size_t>(level_)] * 2, longest);
      level_ = std::min(level_ + 1, Levels());
    } else {
      // Taking the frame's time to go with the area drawn, the side shrinks by the root of the
      // excess; where part of it does not, the next slow window goes on down.
      const float wanted = scale() * static_cast<float>(std::sqrt(target / medianMs));
      int level = std::min(level_ + 1, Levels());
      while (level < Levels() &&
             settings_.maxScale - static_cast<float>(level) * settings_.step > wanted + 1e-4f)
        ++level;
      level_ = level;
    }
    if (level_ != before) {
      raised_ = false;
      held_ = 0;
    }
    return;
  }
  // A scale that held for the longest wait is the machine's: its failed tries are forgotten.
  if (raised_ && held_ >= longest) {
    riseWait_[static_cast<size_t>(level_)] = std::max(settings_.calmWindows, 1);
    raised_ = false;
  }
  if (medianMs > target * settings_.onTimeFactor) {
    calm_ = 0;
    return;
  }
  if (level_ > 0 && ++calm_ >= riseWait_[static_cast<size_t>(level_ - 1)]) {
    --level_;
    calm_ = 0;
    held_ = 0;
    raised_ = true;
  }
}

}  // namespace engine
