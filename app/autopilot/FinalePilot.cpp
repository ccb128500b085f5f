/*
 * Each Step tries the boss fight first and the strength tester second, reading the live scene and
 * answering only with taps. Forget resets the state of one attempt and must run between attempts,
 * since tapped_ otherwise blocks the next tester tap.
 */
#include "app/autopilot/FinalePilot.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "game/core/InGame.h"
#include "game/finale/StrengthTester.h"
#include "game/player/PlayerController.h"

using namespace engine;

namespace {

// Where on the bar each grade lies: the tester grades |x| <= 40 perfect, up to 150 great, beyond bad.
struct Window {
  float lo, hi;
};
// Each window sits inside its grade, so a slightly wrong prediction still scores as aimed: perfect
// stops at 25, 15 short of the limit.
Window WindowOf(Skill aim) {
  switch (aim) {
    case Skill::Perfect:
      return {0, 25};
    case Skill::Great:
      return {70, 130};
    default:
      return {175, 1e9f};
  }
}

// Xorshift maps 0 to 0 for ever, so the constructor's + 1 gives seed 0 a state of 1.
uint32_t NextRandom(uint32_t& state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

}  // namespace

FinalePilot::FinalePilot(ScriptedInput& input, Skill skill, uint32_t seed)
    : input_(input), skill_(skill), state_(seed * 2654435761u + 1u), aim_(skill) {
  Forget();
}

void FinalePilot::Forget() {
  tapped_ = false;
  seenPointer_ = false;
  drumFrame_ = 0;
  aim_ = skill_;
  if (skill_ == Skill::Mixed) {
    const uint32_t r = NextRandom(state_) % 3;
    aim_ = r == 0 ? Skill::Perfect : r == 1 ? Skill::Great : Skill::Bad;
  }
}

bool FinalePilot::WantsStopAt(float x) const {
  const Window w = WindowOf(aim_);
  const float d = std::fabs(x);
  return d >= w.lo && d <= w.hi;
}

bool FinalePilot::TimeTheTesterTap() {
  StrengthTester* tester = StrengthTester::instance.get();
  PlayerController* controller = PlayerController::instance.get();
  // Once tapped, this reports true until Forget.
  if (!tester || !controller || tapped_) return tapped_;
  GameObject* bar = tester->strengthBar.get();
  Transform* pointer = tester->m_pointer.get();
  if (!controller->readyToSmash() || !bar || !bar->activeInHierarchy() || !pointer) return false;
  // The tap lands on the next frame: aim where the pointer will be by then.
  const float x = pointer->localPosition().x;
  // With the pointer at 60 last frame and 40 now, the guess is 20, inside the perfect window, so
  // the tap goes out now. The first sighting has no earlier position and uses x itself.
  const float next = seenPointer_ ? x + (x - lastPointerX_) : x;
  lastPointerX_ = x;
  seenPointer_ = true;
  if (!WantsStopAt(next)) return true;
  input_.Tap(Screen::width() * 0.5f, Screen::height() * 0.5f);
  tapped_ = true;
  return true;
}

bool FinalePilot::BossFightShown() {
  InGame* hud = InGame::instance.get();
  GameObject* panel = hud ? hud->fightingPanel.get() : nullptr;
  return panel && panel->activeInHierarchy();
}

bool FinalePilot::DrumTheBoss() {
  if (!BossFightShown()) return false;
  if (holdFire_) return true;
  // About five taps a second, as a player drums on the screen.
  if (drumFrame_++ % 12 == 0) input_.Tap(Screen::width() * 0.5f, Screen::height() * 0.55f);
  return true;
}

bool FinalePilot::Step() { return DrumTheBoss() || TimeTheTesterTap(); }
