#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;
class RectTransform;

// The looks a button gives its target graphic through the graphic's tint.
struct ColorBlock {
  Color normalColor = Color::white();
  Color pressedColor = Color::FromBytes(200, 200, 200);
  Color disabledColor = Color::FromBytes(200, 200, 200, 128);
  Color selectedColor = Color::FromBytes(255, 214, 90);  // chosen with the keys
  float colorMultiplier = 1;
};

// A pressable UI element. The event system hands it presses that land on a raycast-target graphic
// of its object or its children (see EventSystem): `onPointerDown` when pressed, `onPointerUp` when
// that pointer is lifted anywhere, then `onClick` if it was lifted over this same button. A button
// that is not interactable (its flag, or a canvas group above it) still takes the press, so nothing
// below it reacts, but calls no listener. The pointer-up of a press it took comes even if it stopped
// being interactable meanwhile (a pressed-in look is always undone), unless it was hidden or destroyed.
class Button : public Component {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // the graphic of its own object when left empty
  ColorBlock colors;

  UIEvent onClick;
  UIEvent onPointerDown;
  UIEvent onPointerUp;

  // Its flag, live, and no canvas group above it turns interaction off.
  bool IsInteractable() const;
  // Held down by the pointer right now.
  bool isPressed() const;
  RectTransform* rectTransform() const;
  // The centre of the button in screen pixels: where the autopilot presses it.
  Vector2 ScreenCenter() const;

 protected:
  void EngineAwake() override;
  void EngineBecameLive() override;
  void EngineBecameDormant() override;
};

}  // namespace engine
