/*
 * Turns pointer and key input into button presses, clicks and selection. An input pass updates the
 * input state, then handles a press, a release and the keys, in that order. Hits are found by
 * walking the drawn graphics from the top and climbing from the first one hit to a live button.
 * Keys move the selection among buttons a press could reach and submit by queueing a tap on the
 * input system, while the late pass writes the resulting looks into the target graphics' tints.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

EventSystem& EventSystem::current() { return World::Current().Get<EventSystem>(); }

Graphic* EventSystem::RaycastTopmost(Vector2 screenPoint) const {
  // One layout pass here lets every hit test below skip its own refresh; without it the tests
  // would read stale rectangles.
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
  if (input.pointerWentDown()) {
    // A pointer press uses up one pending key tap if there is one and leaves key focus alone; with
    // none pending it counts as a real pointer press and ends key focus.
    if (keyTaps_ > 0)
      --keyTaps_;
    else
      keyFocus_ = false;
    Press(input.pointerPosition());
  }
  if (input.pointerWentUp()) Release(input.pointerPosition());
  Navigate(input);
}

std::vector<Button*> EventSystem::NavigableButtons() const {
  std::vector<Button*> out;
  for (const Ref<Button>& ref : buttons_) {
    Button* b = ref.get();
    // The last test drops buttons whose centre is covered by another graphic, off their own hit
    // area or let through by a canvas group.
    if (b && b->IsInteractable() && ButtonAt(b->ScreenCenter()) == b) out.push_back(b);
  }
  std::stable_sort(out.begin(), out.end(), [](Button* a, Button* b) {
    Vector2 pa = a->ScreenCenter(), pb = b->ScreenCenter();
    // Screen y grows upwards: the higher button comes first; a row within a few pixels reads left to right.
    if (std::abs(pa.y - pb.y) > 4) return pa.y > pb.y;
    return pa.x < pb.x;
  });
  return out;
}

Button* EventSystem::SelectedNavigable() const {
  GameObject* go = selected_.get();
  if (!go) return nullptr;
  for (Button* b : NavigableButtons())
    if (b->gameObject() == go) return b;
  return nullptr;
}

void EventSystem::MoveSelection(int step) {
  std::vector<Button*> buttons = NavigableButtons();
  if (buttons.empty()) return;
  const int n = static_cast<int>(buttons.size());
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (buttons[static_cast<size_t>(i)]->gameObject() == selected_.get()) at = i;
  // With nothing navigable selected, a forward step starts at the first button and a backward one
  // at the last. Otherwise the index wraps; adding n keeps it from going negative: n = 3, at = 0,
  // step = -1 gives (-1 + 3) % 3 = 2.
  const int next = at < 0 ? (step >= 0 ? 0 : n - 1) : ((at + step) % n + n) % n;
  selected_ = buttons[static_cast<size_t>(next)]->gameObject();
  keyFocus_ = true;
}

void EventSystem::Navigate(InputSystem& input) {
  if (input.keyDown(KeyCode::Tab) || input.keyDown(KeyCode::DownArrow)) MoveSelection(1);
  if (input.keyDown(KeyCode::UpArrow)) MoveSelection(-1);
  if (input.keyDown(KeyCode::Return) || input.keyDown(KeyCode::Space)) {
    Button* chosen = keyFocus_ ? SelectedNavigable() : nullptr;
    if (chosen)
      input.QueueTap(chosen->ScreenCenter());
    else
      input.QueueTap();
    ++keyTaps_;
  }
}

void EventSystem::Press(Vector2 at) {
  Button* target = ButtonAt(at);
  if (!target || !target->IsInteractable()) {
    // Pressing the selected button while it is locked keeps the selection; a press on nothing or
    // on another locked button clears it.
    if (!target || target->gameObject() != selected_.get()) selected_ = nullptr;
    return;
  }
  pressed_ = target;
  selected_ = target->gameObject();
  target->onPointerDown.Invoke();
}

void EventSystem::Release(Vector2 at) {
  Ref<Button> target = pressed_;
  // Cleared before the listeners run, so they already see no pressed button; the local Ref still
  // tells whether the target survived them.
  pressed_ = nullptr;
  if (!target || !target->isLive()) return;
  target->onPointerUp.Invoke();
  // The pointer-up listeners may have hidden, destroyed or locked the button.
  if (target && target->IsInteractable() && ButtonAt(at) == target.get()) target->onClick.Invoke();
}

void EventSystem::OnLateFrame() {
  // Dropping dead references first is what allows the loop to use each pointer without a null
  // check.
  std::erase_if(buttons_, [](const Ref<Button>& b) { return !b; });
  for (auto& ref : buttons_) {
    Button* b = ref.get();
    Graphic* g = b->targetGraphic.get();
    if (!g) continue;
    const ColorBlock& c = b->colors;
    const bool shown = keyFocus_ && b->gameObject() == selected_.get();
    // The first match wins: a locked button looks disabled even while pressed, and the selected
    // look shows only under key focus.
    Color look = !b->IsInteractable() ? c.disabledColor
                 : b->isPressed()     ? c.pressedColor
                 : shown              ? c.selectedColor
                                      : c.normalColor;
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
  // A button unregistered in mid-press gets neither onPointerUp nor onClick when the pointer is
  // released.
  if (pressed_.get() == b) pressed_ = nullptr;
}

}  // namespace engine
