/*
 * Sends one centre tap on the first frame at or past 0.6 s; later calls do nothing.
 */
#include "app/TapToStartPilot.h"

#include "engine/input/ScriptedInput.h"
#include "engine/platform/Screen.h"

void TapToStartPilot::BeforeFrame(engine::ScriptedInput& input, double levelSeconds) {
  if (tapped_ || levelSeconds < kTapAfterSeconds) return;
  tapped_ = true;
  input.Tap(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f);
}
