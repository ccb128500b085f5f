#pragma once
#include <vector>

#include "engine/input/InputSource.h"

namespace engine {

// Input made by code: tests, headless runs and the autopilot press, move and release the pointer at
// pixels and press keys. Everything queued before a frame is applied at that frame's input phase,
// exactly as device events would be; a tap queued at once still shows its down and its up on two frames.
class ScriptedInput : public InputSource {
 public:
  // Makes a scripted source the current world's input and returns it (the input system owns it).
  static ScriptedInput& Install();

  void Press(Vector2 pixel);
  void Press(float x, float y) { Press(Vector2(x, y)); }
  void MoveTo(Vector2 pixel);
  void MoveTo(float x, float y) { MoveTo(Vector2(x, y)); }
  // Lifts the pointer where it last was.
  void Release();
  // Press and release at one pixel: down on the next frame, up on the frame after.
  void Tap(Vector2 pixel);
  void Tap(float x, float y) { Tap(Vector2(x, y)); }

  void KeyDown(KeyCode key);
  void KeyUp(KeyCode key);
  // Down and up: the key reads as pressed on the next frame and released on the one after.
  void KeyPress(KeyCode key);

  // A pad stick's sideways deflection, -1 to 1; it stays until set again.
  void Steer(float value);

  Vector2 position() const { return position_; }
  size_t pending() const { return queue_.size(); }

  void Drain(std::vector<InputEvent>& out) override;

 private:
  std::vector<InputEvent> queue_;
  Vector2 position_{0, 0};
};

}  // namespace engine
