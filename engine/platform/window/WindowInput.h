#pragma once
#include <vector>

#include "engine/input/InputSource.h"

namespace engine {

// Input from the window: the first mouse button is the pointer (its moves count while it is held),
// and the keys the game reads go into the key state. The window's callbacks push; the input system
// drains once per frame.
class WindowInput : public InputSource {
 public:
  void PointerDown(Vector2 pixel);
  void PointerMove(Vector2 pixel);
  void PointerUp(Vector2 pixel);
  // Lifts a held pointer where it last was, e.g. when the window loses focus mid-drag.
  void CancelPointer();
  void Key(KeyCode key, bool down);

  bool pointerHeld() const { return held_; }
  void Drain(std::vector<InputEvent>& out) override;

  // The engine's key for a GLFW key number, or KeyCode::None for keys the game does not read.
  static KeyCode KeyFor(int glfwKey);

 private:
  std::vector<InputEvent> queue_;
  Vector2 last_{0, 0};
  bool held_ = false;
};

}  // namespace engine
