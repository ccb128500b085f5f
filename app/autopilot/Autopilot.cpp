#include "app/autopilot/Autopilot.h"

#include <string>

#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/EventSystem.h"
#include "game/player/PlayerManager.h"

using namespace engine;

using PCS = PlayerManager::PlayerControllerState;

Autopilot::Autopilot(ScriptedInput& input, Skill skill, uint32_t seed, Goal goal)
    : input_(input), goal_(goal), run_(input, goal == Goal::Lose), finale_(input, skill, seed),
      screens_(input, goal == Goal::Lose) {}

void Autopilot::OnSceneChanged() {
  run_.Forget();
  finale_.Forget();
  screens_.Forget();
  running_ = false;
  sceneFrame_ = 0;
  atBoss_ = false;
  revivesBeforeBoss_ = 0;
}

bool Autopilot::PickLevel() {
  if (pickLevel_ <= 0) return false;
  // A person opens the level select, looks for the level and presses it; the scene it loads is a new run.
  if (++pickFrames_ % 30 != 0) return true;
  if (Button* level = ScreenPilot::OnTop("Level" + std::to_string(pickLevel_))) {
    input_.Tap(level->ScreenCenter());
    pickLevel_ = 0;
  } else if (Button* open = ScreenPilot::OnTop("ButtonLevels")) {
    input_.Tap(open->ScreenCenter());
  }
  return true;
}

// Opens the shop from the start screen and stays in it, looking.
bool Autopilot::OpenShop() {
  if (sceneFrame_ % 60 == 30)
    if (Button* shop = ScreenPilot::OnTop("ButtonShop")) input_.Tap(shop->ScreenCenter());
  return true;
}

bool Autopilot::TapStartScreen() {
  PlayerManager* hero = PlayerManager::instance.get();
  if (!hero || hero->startGame) return false;
  if (PickLevel()) return true;
  if (goal_ == Goal::Shop) return OpenShop();
  // A moment to look at the start screen first, as a person does; then a tap on open ground of the
  // start screen, clear of every button and picture over it (upgrades, the shop, a house ad).
  if (sceneFrame_ % 60 != 30) return true;
  EventSystem* events = World::Current().Find<EventSystem>();
  Button* start = ScreenPilot::Live("TapToStart");
  if (!events || !start) return true;
  for (float y : {0.55f, 0.45f, 0.65f, 0.35f, 0.75f, 0.25f})
    for (float x : {0.5f, 0.3f, 0.7f, 0.15f, 0.85f}) {
      const Vector2 at(Screen::width() * x, Screen::height() * y);
      if (events->ButtonAt(at) == start) {
        input_.Tap(at);
        return true;
      }
    }
  return true;
}

void Autopilot::BeforeFrame() {
  PlayerManager* hero = PlayerManager::instance.get();
  if (hero != hero_) {
    hero_ = hero;
    OnSceneChanged();
  }
  ++sceneFrame_;
  if (screens_.Step()) {
    if (running_) run_.Lift();
    running_ = false;
    return;
  }
  if (TapStartScreen()) return;
  if (hero && hero->myPCS == PCS::Movement) {
    running_ = true;
    run_.Steer();
    return;
  }
  if (running_) {
    running_ = false;
    run_.Lift();
  }
  // Playing to be revived, the first boss fight is the boss's; after the video the hero fights on.
  if (goal_ == Goal::Revive) {
    if (!atBoss_ && FinalePilot::BossFightShown()) {
      atBoss_ = true;
      revivesBeforeBoss_ = screens_.revivesTaken();
    }
    finale_.HoldFireAtTheBoss(screens_.revivesTaken() == revivesBeforeBoss_);
  }
  finale_.Step();
}
