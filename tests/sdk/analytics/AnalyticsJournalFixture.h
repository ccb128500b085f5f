#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "sdk/analytics/AnalyticsJournal.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "sdk/analytics/MainThreadQueue.h"
#include "sdk/analytics/SocialSdk.h"
#include "tests/support/TestAccess.h"

namespace sdk {

// A fresh data folder per test, so analytics.jsonl holds only what the test reported.
class AnalyticsJournalFixture : public ::testing::Test {
 public:
  void SetUp() override {
    engine::Log::SetQuiet(true);
    engine::Settings::Reset();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& ch : name)
      if (ch == '/') ch = '_';
    dataDir = std::filesystem::path(::testing::TempDir()) / ("bellstrike-analytics-" + name);
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    previousDataPath_ = engine::Application::persistentDataPath();
    engine::Application::SetDataPath(dataDir.string());
    TestAccess::ResetSocialSdk();
  }
  void TearDown() override {
    TestAccess::HoldAnalyticsChecks(false);
    TestAccess::WaitForAnalyticsChecks();
    TestAccess::DiscardMainThreadWork();
    TestAccess::ResetSocialSdk();
    engine::Application::SetDataPath(previousDataPath_);
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
    engine::Settings::Reset();
    engine::Log::SetQuiet(false);
  }

  // The records one SDK wrote, oldest first.
  std::vector<nlohmann::json> Records(const std::string& sdkName) const {
    std::vector<nlohmann::json> out;
    for (auto& r : AnalyticsJournal::ReadAll())
      if (r.value("sdk", "") == sdkName) out.push_back(r);
    return out;
  }
  std::vector<std::string> EventNames(const std::string& sdkName = "analytics") const {
    std::vector<std::string> out;
    for (auto& r : Records(sdkName))
      if (r.contains("event")) out.push_back(r["event"].get<std::string>());
    return out;
  }

  std::filesystem::path dataDir;
  std::string previousDataPath_;  // the test process's own folder, restored after
};

}  // namespace sdk
