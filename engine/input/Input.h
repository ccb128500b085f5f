#pragma once
#include <string>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Types.h"

namespace engine {

// Input as game code reads it, for the current world. There is one pointer: a touch on the phone,
// the first mouse button on the desktop, scripted presses in tests and headless runs. It is reported
// both as mouse button 0 and as touch 0, so code written either way works everywhere; other mouse
// buttons never read as pressed. Positions are pixels with the origin at the bottom-left of the
// screen, as the phone engine reports them. Without a world or an input source nothing is pressed.
class Input {
 public:
  // Went down this frame / is held / went up this frame.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  // The pointer's last position (z is 0); it stays where the pointer was lifted.
  static Vector3 mousePosition();

  static int touchCount();
  // Throws std::out_of_range unless 0 <= index < touchCount().
  static Touch GetTouch(int index);

  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // "Horizontal": the keyboard's and a pad's sideways steering, -1 to 1 (see InputSystem::steer).
  // Any other name reads 0.
  static float GetAxis(const std::string& axisName);
};

}  // namespace engine
