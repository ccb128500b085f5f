#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/math/Types.h"

namespace engine {

class Button;
class Graphic;

// Hands the pointer to the UI, as the phone engine's event system does, for the current world.
//
// It runs in the frame's input phase, right after the input state is read and before Start, the
// fixed steps and Update. On a press it finds the topmost live raycast-target graphic under the
// pointer (the last drawn: see Canvas for the order) and gives the press to the nearest button on
// that graphic's object or above it; a graphic that belongs to no button swallows the press. The
// pressed button gets onPointerDown; on release it gets onPointerUp and, if the pointer is over the
// same button, onClick. The game's own reading of the pointer (Input) sees every press either way.
//
// Selection: pressing an interactable button makes it `currentSelectedGameObject`; a press that
// reaches no interactable button clears it, as the phone engine does.
class EventSystem : public Subsystem {
 public:
  static constexpr SubsystemOrder kFrameOrder = SubsystemOrder::EventSystem;
  static EventSystem& current();

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* go) { selected_ = go; }
  Button* pressedButton() const { return pressed_.get(); }
  // The buttons that are live now (active and enabled), in the order they came alive.
  const std::vector<Ref<Button>>& liveButtons() const { return buttons_; }

  // The topmost graphic a press at `screenPoint` (pixels) would stop at, or null.
  Graphic* RaycastTopmost(Vector2 screenPoint) const;
  // The button a press at `screenPoint` goes to (interactable or not), or null.
  Button* ButtonAt(Vector2 screenPoint) const;
  // Whether the pointer is over a graphic that takes presses.
  bool IsPointerOverGameObject() const;

  void OnInput() override;
  void OnLateFrame() override;

  // Engine-internal: live buttons, whose pressed and disabled looks are kept up to date.
  void Register(Button* b);
  void Unregister(Button* b);

 private:
  void Press(Vector2 at);
  void Release(Vector2 at);

  Ref<GameObject> selected_;
  Ref<Button> pressed_;
  std::vector<Ref<Button>> buttons_;
};

}  // namespace engine
