#pragma once
// engine/input: the one pointer and key state the game reads each frame, fed by a source (the window,
// scripted input for tests and the autopilot).

#include <bitset>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

// The world's input state: one pointer and the keyboard, as they stand in the current frame. Read
// through the static `Input` functions; updated once per frame in the input phase from its source.
//
// Each frame applies the waiting events in order until one would blur a change already made this
// frame: any pointer event after this frame's press or release (so the press is seen where it
// happened), a key's release after its press or its press after its release. That event and all after
// it wait for the next frame. So "went down" and "went up" are each visible for exactly one frame, at
// the place they happened, and no tap is ever lost, however quickly it was made.
class InputSystem : public Subsystem {
 public:
  static constexpr SubsystemOrder kFrameOrder = SubsystemOrder::Input;
  void SetSource(std::shared_ptr<InputSource> source) { source_ = std::move(source); }
  InputSource* source() const { return source_.get(); }

  void OnInput() override { Update(); }
  // Reads this frame's events; later calls in the same frame do nothing, so the UI's event system can
  // make sure the state is current before it dispatches, whichever subsystem runs first.
  void Update();

  bool pointerHeld() const { return pointerHeld_; }
  bool pointerWentDown() const { return pointerDown_; }
  bool pointerWentUp() const { return pointerUp_; }
  Vector2 pointerPosition() const { return position_; }
  // 1 while the pointer is held and on the frame it is lifted, else 0.
  int touchCount() const { return pointerHeld_ || pointerUp_ ? 1 : 0; }
  Touch touch() const;

  bool key(KeyCode k) const { return Test(keysHeld_, k); }
  bool keyDown(KeyCode k) const { return Test(keysDown_, k); }
  bool keyUp(KeyCode k) const { return Test(keysUp_, k); }

  // Events held back for later frames.
  size_t backlog() const { return backlog_.size(); }

 private:
  using KeySet = std::bitset<kKeyCodeCount>;
  static bool Test(const KeySet& set, KeyCode k);
  // False when the event conflicts with this frame's changes and must wait.
  bool Apply(const InputEvent& e);

  std::shared_ptr<InputSource> source_;
  std::deque<InputEvent> backlog_;
  std::vector<InputEvent> drained_;
  uint64_t updatedFrame_ = UINT64_MAX;
  bool pointerHeld_ = false;
  bool pointerDown_ = false;
  bool pointerUp_ = false;
  Vector2 position_{0, 0};
  Vector2 previousPosition_{0, 0};  // where the pointer was at the end of the previous frame
  KeySet keysHeld_, keysDown_, keysUp_;
};

}  // namespace engine
