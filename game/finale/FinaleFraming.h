#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Types.h"

class StrengthTester;

// Where the strength tester's finale puts the camera, in one place. The hand hammer's head sits
// 6 units from the hand per unit of its size, so a grown hammer is many times the hero's height:
// every camera position of the finale is a multiple of the hammer's size (the hand hammer's scale),
// so the hero, the whole hammer with its head, the button and the column stay in frame as at size 1.
// When the hero reaches the stop point, this places the finale's camera points for the size it
// brings (the hero's two focus points of the smash and the tester's focus point of the flight,
// which the tester's camera modes fly to, and the bell's close-up) and, from then until the tap, eases the camera node off
// the follow pose to the walk pose below, from which the absorbing show's orbit starts. It moves
// nothing else: the finale's timeline and the tester's modes are theirs.
class FinaleFraming : public engine::Behaviour {
 public:
  // Per unit of hammer size, from the hero's position along the world's axes (the track runs
  // along +z): the camera of the walk and of the wait for the tap, and the point it looks at.
  engine::Vector3 walkCamera{0, 10, -14};
  engine::Vector3 walkLook{0, 5, 0};  // on the hero's axis, which the show orbits
  // Per unit of hammer size, in the hero's frame: the smash camera flies to focusMove plus the
  // tester's (0, 2, -2) times the follow's pull-back, and looks at focusLook.
  engine::Vector3 focusMove{2.5f, 6, -9};
  engine::Vector3 focusLook{2.5f, 3, 0.5f};
  // From the weight: the flight camera, fixed part plus a part per unit of hammer size. It stands
  // behind the hero so the handle lying from the hero to the button points away from it.
  engine::Vector3 flightCamera{-2, 5, -20};
  engine::Vector3 flightCameraPerSize{-0.3f, 1, -12};
  // The bell's ring brings the flight camera this much of the way nearer, hero still in frame.
  float bellCloser = 0.85f;
  float approach = 5;  // the ease to the walk pose (fraction per second)

  void Awake() override;
  void LateUpdate() override;

  // The size the finale is framed for: the scale of the hero's hand hammer.
  static float HammerSize();
  engine::Vector3 FlightCamera(float size) const { return flightCamera + flightCameraPerSize * size; }
  engine::Vector3 BellCamera(float size) const { return FlightCamera(size) * bellCloser; }
  bool placed() const { return placed_; }

 private:
  void PlaceFocusPoints(float size);
  void EaseToWalkPose(float size);

  StrengthTester* tester_ = nullptr;
  bool placed_ = false;
};
