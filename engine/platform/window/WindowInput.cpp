/*
 * Turns pointer and key calls into InputEvents and queues them in the order they come, until Drain
 * hands them over. held_ gates the pointer, so moves and releases are queued only between a press
 * and its release, and last_ keeps the position that CancelPointer needs.
 */
#include "engine/platform/window/WindowInput.h"

#include <GLFW/glfw3.h>

namespace engine {

void WindowInput::PointerDown(Vector2 pixel) {
  last_ = pixel;
  held_ = true;
  queue_.push_back(InputEvent::PointerDown(pixel));
}

void WindowInput::PointerMove(Vector2 pixel) {
  last_ = pixel;
  if (held_) queue_.push_back(InputEvent::PointerMove(pixel));
}

void WindowInput::PointerUp(Vector2 pixel) {
  if (!held_) return;
  last_ = pixel;
  held_ = false;
  queue_.push_back(InputEvent::PointerUp(pixel));
}

// PointerUp checks held_, so this does nothing when no press is under way.
void WindowInput::CancelPointer() { PointerUp(last_); }

void WindowInput::Key(KeyCode key, bool down) {
  if (key == KeyCode::None) return;
  queue_.push_back(down ? InputEvent::KeyDown(key) : InputEvent::KeyUp(key));
}

void WindowInput::Drain(std::vector<InputEvent>& out) {
  // Appended, so events already in `out` stay ahead of these.
  out.insert(out.end(), queue_.begin(), queue_.end());
  queue_.clear();
}

KeyCode WindowInput::KeyFor(int glfwKey) {
  // Relies on both enumerations running in sequence: GLFW_KEY_C is two past GLFW_KEY_A and so
  // becomes the value two past KeyCode::A.
  if (glfwKey >= GLFW_KEY_A && glfwKey <= GLFW_KEY_Z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (glfwKey - GLFW_KEY_A));
  if (glfwKey >= GLFW_KEY_0 && glfwKey <= GLFW_KEY_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (glfwKey - GLFW_KEY_0));
  switch (glfwKey) {
    case GLFW_KEY_DELETE: return KeyCode::Delete;
    case GLFW_KEY_BACKSPACE: return KeyCode::Backspace;
    case GLFW_KEY_TAB: return KeyCode::Tab;
    case GLFW_KEY_ENTER: return KeyCode::Return;
    case GLFW_KEY_ESCAPE: return KeyCode::Escape;
    case GLFW_KEY_SPACE: return KeyCode::Space;
    case GLFW_KEY_UP: return KeyCode::UpArrow;
    case GLFW_KEY_DOWN: return KeyCode::DownArrow;
    case GLFW_KEY_LEFT: return KeyCode::LeftArrow;
    case GLFW_KEY_RIGHT: return KeyCode::RightArrow;
    case GLFW_KEY_F1: return KeyCode::F1;
    case GLFW_KEY_F2: return KeyCode::F2;
    case GLFW_KEY_F3: return KeyCode::F3;
    default: return KeyCode::None;
  }
}

}  // namespace engine
