/*
 * Puts process-wide engine and game settings back to fixed starting values, keeping no state of
 * its own, so WorldFixture can run it both before its world is built and after it is destroyed.
 */
#include "tests/support/ProcessState.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Required.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/render/RenderSettings.h"
#include "engine/tween/DOTween.h"
#include "game/ads/house/HouseAdsDefaults.h"
#include "game/ui/HapticManager.h"
#include "tests/support/TestAccess.h"

namespace ProcessState {

void ResetAll() {
  engine::Screen::Reset();
  engine::Settings::Reset();
  engine::RenderSettings::Reset();
  // Set outright rather than detected, so platform branches go the same way on any host.
  TestAccess::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
  TestAccess::SetUrlOpener({});
  // These values are written out here, so a test starts from them even if the engine's own initial
  // values change.
  engine::AudioListener::pause = false;
  engine::AudioListener::volume = 1;
  engine::Time::timeScale = 1;
  engine::DOTween::defaultEaseType = engine::Ease::OutQuad;
  engine::Required::ResetReports();
  TestAccess::ResetHapticManager();
  HouseAdsDefaults::AwaitAll();  // no clip worker outlives the test that started it
}

}  // namespace ProcessState
