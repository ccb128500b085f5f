/*
 * Answers static input queries from the current world's InputSystem, looked up afresh on each
 * call, so nothing is cached here when worlds change. Each query handles a null state itself,
 * giving false, zero or, for GetTouch, an exception.
 */
#include "engine/input/Input.h"

#include <stdexcept>
#include <string>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace engine {

// Null both when there is no current world and when that world has no input system.
static const InputSystem* State() {
  return World::HasCurrent() ? World::Current().Find<InputSystem>() : nullptr;
}

bool Input::GetMouseButtonDown(int button) {
  const InputSystem* s = State();
  return button == 0 && s && s->pointerWentDown();
}

bool Input::GetMouseButton(int button) {
  const InputSystem* s = State();
  return button == 0 && s && s->pointerHeld();
}

bool Input::GetMouseButtonUp(int button) {
  const InputSystem* s = State();
  return button == 0 && s && s->pointerWentUp();
}

Vector3 Input::mousePosition() {
  const InputSystem* s = State();
  return s ? Vector3(s->pointerPosition(), 0) : Vector3(0, 0, 0);
}

int Input::touchCount() {
  const InputSystem* s = State();
  return s ? s->touchCount() : 0;
}

Touch Input::GetTouch(int index) {
  const InputSystem* s = State();
  // The null test must come first, since the count is read through s. Index 0 is still valid on
  // the frame the pointer lifts.
  if (!s || index < 0 || index >= s->touchCount())
    throw std::out_of_range("Input::GetTouch: no touch at index " + std::to_string(index));
  return s->touch();
}

bool Input::GetKeyDown(KeyCode key) {
  const InputSystem* s = State();
  return s && s->keyDown(key);
}

bool Input::GetKey(KeyCode key) {
  const InputSystem* s = State();
  return s && s->key(key);
}

bool Input::GetKeyUp(KeyCode key) {
  const InputSystem* s = State();
  return s && s->keyUp(key);
}

float Input::GetAxis(const std::string& axisName) {
  const InputSystem* s = State();
  return s && axisName == "Horizontal" ? s->steer() : 0.0f;
}

}  // namespace engine
