#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/platform/Screen.h"

namespace engine {

bool InputSystem::Test(const KeySet& set, KeyCode k) {
  int i = static_cast<int>(k);
  return i > 0 && i < kKeyCodeCount && set.test(static_cast<size_t>(i));
}

void InputSystem::Update() {
  if (updatedFrame_ == Time::frameCount) return;
  updatedFrame_ = Time::frameCount;

  pointerDown_ = pointerUp_ = false;
  keysDown_.reset();
  keysUp_.reset();
  previousPosition_ = position_;

  if (source_) {
    drained_.clear();
    source_->Drain(drained_);
    backlog_.insert(backlog_.end(), drained_.begin(), drained_.end());
  }
  while (backlogHead_ < backlog_.size() && Apply(backlog_[backlogHead_])) ++backlogHead_;
  if (backlogHead_ == backlog_.size()) {
    backlog_.clear();
    backlogHead_ = 0;
  } else if (backlogHead_ * 2 > backlog_.size()) {  // a backlog that never drains still stays small
    backlog_.erase(backlog_.begin(), backlog_.begin() + static_cast<std::ptrdiff_t>(backlogHead_));
    backlogHead_ = 0;
  }
}

bool InputSystem::Apply(const InputEvent& e) {
  switch (e.type) {
    case InputEventType::PointerDown:
    case InputEventType::PointerMove:
    case InputEventType::PointerUp:
      // After a press or release, the frame keeps the pointer where that happened: the UI hit-tests
      // there and a touch begins or ends there. Later pointer events wait for the next frame.
      if (pointerDown_ || pointerUp_) return false;
      break;
    default:
      break;
  }
  switch (e.type) {
    case InputEventType::PointerDown:
      position_ = e.position;
      if (!pointerHeld_) pointerHeld_ = pointerDown_ = true;  // a second down while held only moves
      return true;
    case InputEventType::PointerMove:
      position_ = e.position;
      return true;
    case InputEventType::PointerUp:
      position_ = e.position;
      if (pointerHeld_) {
        pointerHeld_ = false;
        pointerUp_ = true;
      }
      return true;
    case InputEventType::Steer:
      stick_ = std::isfinite(e.value) ? std::clamp(e.value, -1.0f, 1.0f) : 0.0f;
      return true;
    case InputEventType::KeyDown:
    case InputEventType::KeyUp: {
      int i = static_cast<int>(e.key);
      if (i <= 0 || i >= kKeyCodeCount) return true;  // a key we do not know: dropped
      auto k = static_cast<size_t>(i);
      bool down = e.type == InputEventType::KeyDown;
      if (down ? keysUp_.test(k) : keysDown_.test(k)) return false;
      if (keysHeld_.test(k) == down) return true;  // auto-repeat, or a release we never saw pressed
      keysHeld_.set(k, down);
      (down ? keysDown_ : keysUp_).set(k);
      return true;
    }
  }
  return true;
}

float InputSystem::steer() const {
  float keys = 0;
  if (key(KeyCode::LeftArrow) || key(KeyCode::A)) keys -= 1;
  if (key(KeyCode::RightArrow) || key(KeyCode::D)) keys += 1;
  return std::fabs(stick_) > std::fabs(keys) ? stick_ : keys;
}

void InputSystem::QueueTap(Vector2 at) {
  backlog_.push_back(InputEvent::PointerDown(at));
  backlog_.push_back(InputEvent::PointerUp(at));
}

void InputSystem::QueueTap() { QueueTap(Vector2(Screen::width() * 0.5f, Screen::height() * 0.5f)); }

Touch InputSystem::touch() const {
  Touch t;
  t.position = position_;
  t.deltaPosition = pointerDown_ ? Vector2(0, 0) : position_ - previousPosition_;
  if (pointerDown_)
    t.phase = TouchPhase::Began;
  else if (pointerUp_)
    t.phase = TouchPhase::Ended;
  else
    t.phase = t.deltaPosition == Vector2(0, 0) ? TouchPhase::Stationary : TouchPhase::Moved;
  return t;
}

}  // namespace engine
