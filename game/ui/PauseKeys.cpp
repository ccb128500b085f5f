/*
 * Refreshes the input state, then flips the live pause menu on Esc; without a menu nothing
 * happens.
 */
#include "game/ui/PauseKeys.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "game/ui/PauseMenu.h"

void PauseKeys::OnInput() {
  auto& input = engine::World::Current().Get<engine::InputSystem>();
  input.Update();
  if (!input.keyDown(engine::KeyCode::Escape)) return;
  if (PauseMenu* menu = PauseMenu::instance.get()) menu->Toggle();
}
