/*
 * Plays level attempts with no window or sound: each pass lets the autopilot give its input,
 * advances the world one fixed step, then asks the watch for a finished attempt's record. One seed
 * feeds both the engine's random generator and the pilot, and the generator is seeded before any
 * scene loads. A stop request ends the loop early and still returns 0.
 */
#include "app/PlayCommand.h"

#include <iostream>

#include "app/AttemptWatch.h"
#include "app/autopilot/Autopilot.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/StopSignal.h"
#include "game/scenes/LevelScenes.h"

int PlayCommand::Run(std::ostream& out) {
  engine::AudioSystem::SetDeviceEnabled(false);
  engine::World world;
  engine::Random::InitState(options_.seed);
  engine::ScriptedInput& input = engine::ScriptedInput::Install();
  world.SetBuildList(LevelScenes::BuildList());
  // Scene 0 is the menu, so a build list of 31 scenes has levels 1 to 30.
  const int levels = static_cast<int>(world.buildList().size()) - 1;
  if (options_.playLevel && (*options_.playLevel < 1 || *options_.playLevel > levels)) {
    std::cerr << "There is no level " << *options_.playLevel << " (levels 1 to " << levels << ").\n";
    return 1;
  }
  world.LoadSceneNow(0);

  Autopilot pilot(input, *ParseSkill(options_.skill), options_.seed, *ParseGoal(options_.goal));
  if (options_.playLevel) pilot.PickLevelFirst(*options_.playLevel);
  AttemptWatch watch;
  int played = 0;
  while (played < options_.play && !engine::StopSignal::requested()) {
    pilot.BeforeFrame();
    world.Frame(1.0 / 60.0);
    if (auto line = watch.AfterFrame()) {
      out << line->dump() << "\n" << std::flush;
      ++played;
    } else if (watch.secondsWithoutProgress() > kStuckSeconds) {
      std::cerr << "Stuck on " << AttemptWatch::ScreenName() << ": nothing moved on for " << kStuckSeconds
                << " s of game time.\n";
      return 1;
    }
  }
  engine::Log::Info("played " + std::to_string(played) + " level attempts");
  return 0;
}
