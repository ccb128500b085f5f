/*
 * Queues events made by code until the input system drains them. Press and MoveTo also record the
 * position at queueing time, which Release reuses.
 */
#include "engine/input/ScriptedInput.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace engine {

ScriptedInput& ScriptedInput::Install() {
  auto source = std::make_shared<ScriptedInput>();
  World::Current().Get<InputSystem>().SetSource(source);
  // The local shared pointer ends here, so the reference is valid only while the input system or
  // another owner keeps the source.
  return *source;
}

void ScriptedInput::Press(Vector2 pixel) {
  position_ = pixel;
  queue_.push_back(InputEvent::PointerDown(pixel));
}

void ScriptedInput::MoveTo(Vector2 pixel) {
  position_ = pixel;
  queue_.push_back(InputEvent::PointerMove(pixel));
}

void ScriptedInput::Release() { queue_.push_back(InputEvent::PointerUp(position_)); }

void ScriptedInput::Tap(Vector2 pixel) {
  Press(pixel);
  Release();
}

void ScriptedInput::KeyDown(KeyCode key) { queue_.push_back(InputEvent::KeyDown(key)); }
void ScriptedInput::KeyUp(KeyCode key) { queue_.push_back(InputEvent::KeyUp(key)); }

void ScriptedInput::Steer(float value) { queue_.push_back(InputEvent::Steer(value)); }

void ScriptedInput::KeyPress(KeyCode key) {
  KeyDown(key);
  KeyUp(key);
}

void ScriptedInput::Drain(std::vector<InputEvent>& out) {
  // Appends, leaving events already in out untouched, then empties the queue so nothing is
  // delivered twice.
  out.insert(out.end(), queue_.begin(), queue_.end());
  queue_.clear();
}

}  // namespace engine
