/*
 * Registers a button with the world's event system while it is live, and reads the pressed state
 * back from there instead of storing it.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Button::EngineAwake() {
  RectTransform::Of(gameObject());
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Button::EngineBecameLive() { World::Current().Get<EventSystem>().Register(this); }

void Button::EngineBecameDormant() {
  if (auto* events = World::Current().Find<EventSystem>()) events->Unregister(this);
}

bool Button::IsInteractable() const {
  // The cheap tests come first, so a disabled or dormant button skips resolving its canvas groups.
  return interactable && isLive() && CanvasGroup::Resolve(gameObject()).interactable;
}

bool Button::isPressed() const {
  // With no current world or no event system, the button reads as not pressed.
  auto* events = World::HasCurrent() ? World::Current().Find<EventSystem>() : nullptr;
  return events && events->pressedButton() == this;
}

RectTransform* Button::rectTransform() const { return GetComponent<RectTransform>(); }

Vector2 Button::ScreenCenter() const {
  if (RectTransform* rt = rectTransform()) return rt->GetScreenCenter();
  // Without a RectTransform, the position's x and y are returned unconverted.
  Vector3 p = transform()->position();
  return Vector2(p.x, p.y);
}

}  // namespace engine
