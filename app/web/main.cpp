// The browser build's entry point. The page's glue (web/pre.js) has mounted the saved data folder
// (IndexedDB-backed) at /data and read it back before this runs; the levels, settings and fonts are
// in the preloaded package under /game.
#include <filesystem>

#include "app/web/BrowserLoop.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataRoot.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SqlitePreferenceStore.h"
#include "engine/storage/web/SyncedPreferenceStore.h"
#include "game/ads/house/HouseAdsDefaults.h"

int main() {
  engine::DataRoot::SetOverride("/game");  // the preloaded package: levels/ and settings/
  engine::Application::SetDataPath("/data");
  const std::string dataPath = engine::Application::persistentDataPath();
  engine::Log::OpenFile(dataPath + "/bellstrike.log");
  // The promotional clip comes ready-made in the page's data (browsers cannot play the one the game
  // would encode): put in place before the game looks, it spares drawing the clip at first start.
  std::error_code error;
  if (!std::filesystem::exists(HouseAdsDefaults::VideoPath(), error)) {
    std::filesystem::create_directories(HouseAdsDefaults::Folder(), error);
    std::filesystem::copy_file("/game/video/bellstrike-promo.mp4", HouseAdsDefaults::VideoPath(), error);
  }
  engine::PlayerPrefs::Use(std::make_unique<engine::SyncedPreferenceStore>(engine::SqlitePreferenceStore::Open(dataPath)));
  engine::Settings::Load(engine::Settings::DefaultsPath(), dataPath + "/settings.json");
  // The loop goes on after main returns: the runtime stays for the page's frame callbacks.
  return BrowserLoop::Start() ? 0 : 1;
}
