#pragma once
// A whole level scene built from level data, played headless under scripted input at 1/60 s a
// frame: the hero is started through the HUD's tap-to-start button and runs down a short straight
// track to the level's finale.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Objects.h"
#include "engine/render/RenderSettings.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/ads/MaxMediationManager.h"
#include "game/levelfile/LevelBuilder.h"
#include "game/core/GameMaster.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerManager.h"
#include "tests/support/WorldFixture.h"
#include "tests/support/LevelDataBuilder.h"

namespace finale_test {

using namespace engine;
using PCS = PlayerManager::PlayerControllerState;
using PAS = PlayerManager::PlayerAnimationState;

constexpr double kFrame = 1.0 / 60.0;

// A flat track with the finale at `finaleZ` and, if asked, a row of pink partners (the hero's own
// colour) down the middle: each one is a partner gained.
inline LevelData FinaleLevelData(FinaleKind kind, int partners, float length = 160, float finaleZ = 120) {
  LevelData level = level_data::Flat("finale.json", 1, length, finaleZ);
  level.finale->kind = kind;
  for (int i = 0; i < partners; ++i)
    level_data::Put(level.partners, 0, 20.0f + 2.0f * static_cast<float>(i)).color = HammerColor::PINK;
  return level;
}

class FinaleLevel : public WorldFixture {
 protected:
  void SetUp() override {
    PlayerPrefs::Use(nullptr);
    PlayerPrefs::DeleteAll();
    RenderSettings::Reset();
    Random::InitState(7);
    Time::timeScale = 1;
    input = &ScriptedInput::Install();
  }
  void TearDown() override { Time::timeScale = 1; }

  void Load(const LevelData& level) {
    world.SetBuildList({{"1", [level] { LevelBuilder::Build(level); }}});
    world.LoadSceneNow(0);
    Frames(15);
  }
  // Ads off, for tests about the finale's own clock: a shown interstitial stops the game's clocks.
  void NoAds() {
    if (MaxMediationManager* ads = MaxMediationManager::instance.get()) ads->isTest = true;
  }
  // Frames until `done` holds (checked after each), at most `limit`; false when it never did.
  void TapToStart() {
    GameObject* start = FindGameObject("TapToStart");
    ASSERT_NE(start, nullptr);
    input->Tap(start->GetComponent<Button>()->ScreenCenter());
    Frames(2);
    ASSERT_EQ(Hero()->myPCS, PCS::Movement);
  }
  void Tap() { input->Tap(540, 700); }

  PlayerManager* Hero() const { return PlayerManager::instance.get(); }
  GameMaster* Master() const { return GameMaster::instance.get(); }
  PlayerController* Controller() const { return PlayerController::instance.get(); }
  float HeroZ() const { return Hero()->transform()->position().z; }

  LogCapture log;
  ScriptedInput* input = nullptr;
};

}  // namespace finale_test
