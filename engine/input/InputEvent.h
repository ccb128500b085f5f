#pragma once
#include "engine/input/KeyCode.h"
#include "engine/math/Types.h"

namespace engine {

enum class InputEventType { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Steer };

// One device event as a backend reports it. Pointer positions are pixels with the origin at the
// bottom-left of the screen (a backend whose window reports top-left flips y itself).
struct InputEvent {
  InputEventType type = InputEventType::PointerMove;
  Vector2 position{0, 0};       // pointer events only
  KeyCode key = KeyCode::None;  // key events only
  float value = 0;              // steer events: a stick's sideways deflection, -1 (left) to 1

  static InputEvent PointerDown(Vector2 at) { return {InputEventType::PointerDown, at, KeyCode::None}; }
  static InputEvent PointerMove(Vector2 to) { return {InputEventType::PointerMove, to, KeyCode::None}; }
  static InputEvent PointerUp(Vector2 at) { return {InputEventType::PointerUp, at, KeyCode::None}; }
  static InputEvent KeyDown(KeyCode k) { return {InputEventType::KeyDown, {0, 0}, k}; }
  static InputEvent KeyUp(KeyCode k) { return {InputEventType::KeyUp, {0, 0}, k}; }
  static InputEvent Steer(float v) { return {InputEventType::Steer, {0, 0}, KeyCode::None, v}; }
};

}  // namespace engine
