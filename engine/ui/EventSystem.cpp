#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

EventSystem& EventSystem::current() { return World::Current().Get<EventSystem>(); }

Graphic* EventSystem::RaycastTopmost(Vector2 screenPoint) const {
  Canvas::LayoutAll();
  std::vector<Graphic*> order = Canvas::GraphicsInDrawOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    if ((*it)->IsRaycastHit(screenPoint, false)) return *it;
  return nullptr;
}

Button* EventSystem::ButtonAt(Vector2 screenPoint) const {
  Graphic* hit = RaycastTopmost(screenPoint);
  if (!hit) return nullptr;
  for (Transform* t = hit->transform(); t; t = t->parent())
    for (Button* b : t->gameObject()->GetComponents<Button>())
      if (b->isLive()) return b;
  return nullptr;
}

bool EventSystem::IsPointerOverGameObject() const {
  auto* input = World::Current().Find<InputSystem>();
  return input && RaycastTopmost(input->pointerPosition()) != nullptr;
}

void EventSystem::OnInput() {
  auto& input = World::Current().Get<InputSystem>();
  input.Update();
  if (input.pointerWentDown()) Press(input.pointerPosition());
  if (input.pointerWentUp()) Release(input.pointerPosition());
}

void EventSystem::Press(Vector2 at) {
  Button* target = ButtonAt(at);
  if (!target || !target->IsInteractable()) {
    if (!target || target->gameObject() != selected_.get()) selected_ = nullptr;
    return;
  }
  pressed_ = target;
  selected_ = target->gameObject();
  target->onPointerDown.Invoke();
}

void EventSystem::Release(Vector2 at) {
  Ref<Button> target = pressed_;
  pressed_ = nullptr;
  if (!target || !target->isLive()) return;
  target->onPointerUp.Invoke();
  // The pointer-up listeners may have hidden, destroyed or locked the button.
  if (target && target->IsInteractable() && ButtonAt(at) == target.get()) target->onClick.Invoke();
}

void EventSystem::OnLateFrame() {
  std::erase_if(buttons_, [](const Ref<Button>& b) { return !b; });
  for (auto& ref : buttons_) {
    Button* b = ref.get();
    Graphic* g = b->targetGraphic.get();
    if (!g) continue;
    const ColorBlock& c = b->colors;
    Color look = !b->IsInteractable() ? c.disabledColor : b->isPressed() ? c.pressedColor : c.normalColor;
    g->tint = Color(look.r * c.colorMultiplier, look.g * c.colorMultiplier, look.b * c.colorMultiplier,
                    look.a * c.colorMultiplier);
  }
}

void EventSystem::Register(Button* b) {
  if (std::none_of(buttons_.begin(), buttons_.end(), [b](const Ref<Button>& r) { return r.get() == b; }))
    buttons_.emplace_back(b);
}

void EventSystem::Unregister(Button* b) {
  std::erase_if(buttons_, [b](const Ref<Button>& r) { return !r || r.get() == b; });
  if (pressed_.get() == b) pressed_ = nullptr;
}

}  // namespace engine
