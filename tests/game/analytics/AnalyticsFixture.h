/*
 * Gives the analytics tests a clean start and short ways to make a manager and read the journal.
 * SetUp clears the static instances before it makes the world, and TearDown destroys the world
 * before the base fixture cleans up, so no component outlives the state it uses.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/analytics/AnalysticManager.h"
#include "game/analytics/FirebaseManager.h"
#include "game/core/SavedData.h"
#include "tests/sdk/analytics/AnalyticsJournalFixture.h"
#include "tests/support/TestAccess.h"

// A fresh world and data folder; ReadyFirebase() makes an analytics manager whose check has answered.
class AnalyticsFixture : public sdk::AnalyticsJournalFixture {
 public:
  void SetUp() override {
    sdk::AnalyticsJournalFixture::SetUp();
    engine::PlayerPrefs::Use(nullptr);
    SavedData::instance = nullptr;
    FirebaseManager::m_Instance = nullptr;
    AnalysticManager::m_Instance = nullptr;
    world = std::make_unique<engine::World>();
  }
  void TearDown() override {
    world.reset();
    sdk::AnalyticsJournalFixture::TearDown();
  }

  FirebaseManager* ReadyFirebase() {
    auto* manager = engine::GameObject::Create("Firebase")->AddComponent<FirebaseManager>();
    // Two steps are needed: the wait lets the worker finish its check, and the frame delivers the
    // answer. Without the frame IsLoaded would still be false.
    TestAccess::WaitForAnalyticsChecks();
    Frame();
    return manager;
  }
  void Frame() { world->Frame(1.0 / 60.0); }

  // Every analytics record as "name" or "name level=9"-style text, in order.
  std::vector<std::string> Reported(const std::string& sdkName = "analytics") const {
    std::vector<std::string> out;
    for (auto& r : Records(sdkName)) {
      std::string line = r.value("event", "");
      // Some records keep their parameters under "values" instead. With no parameters the line is
      // the bare name, such as PressNextButton.
      const auto& params = r.contains("params") ? r["params"] : r["values"];
      // Strings are printed without quotes and other values as JSON, so "9" and 9 both read
      // level=9.
      for (auto it = params.begin(); it != params.end(); ++it)
        line += " " + it.key() + "=" + (it->is_string() ? it->get<std::string>() : it->dump());
      out.push_back(line);
    }
    return out;
  }

  std::unique_ptr<engine::World> world;
};
