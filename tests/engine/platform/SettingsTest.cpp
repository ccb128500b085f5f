#include "engine/platform/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string_view>

#include "engine/platform/LogCapture.h"
#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

// `text` is `length` characters, each from `alphabet` (std::regex trips a false warning of GCC 12).
bool MadeOf(const std::string& text, std::string_view alphabet, size_t length) {
  return text.size() == length &&
         std::all_of(text.begin(), text.end(), [alphabet](char c) { return alphabet.find(c) != std::string_view::npos; });
}

constexpr std::string_view kKeyCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-";
constexpr std::string_view kHexDigits = "0123456789abcdef";

class SettingsTest : public ::testing::Test {
 protected:
  void TearDown() override { Settings::Reset(); }
  void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
  test::TempFolder folder;
};

TEST_F(SettingsTest, ShippedDefaultsHaveWellFormedAdKeysAndLinks) {
  Settings::Load(Settings::DefaultsPath(), "");
  EXPECT_TRUE(MadeOf(Settings::GetString("ads.maxSdkKey"), kKeyCharacters, 86));
  for (const char* key : {"ads.interstitialAdUnitId", "ads.rewardedAdUnitId", "ads.bannerAdUnitId"})
    EXPECT_TRUE(MadeOf(Settings::GetString(key), kHexDigits, 16)) << key;
  EXPECT_EQ(Settings::GetString("links.storeUrl").rfind("https://", 0), 0u);
  EXPECT_EQ(Settings::GetString("links.privacyPolicyUrl").rfind("https://", 0), 0u);
}

TEST_F(SettingsTest, UserFileOverridesSingleKeysOfAGroup) {
  Write(folder / "defaults.json", R"({"ads": {"a": "one", "b": "two"}, "rate": 0.5})");
  Write(folder / "user.json", R"({"ads": {"b": "mine"}, "flag": true})");
  Settings::Load(folder / "defaults.json", folder / "user.json");
  EXPECT_EQ(Settings::GetString("ads.a"), "one");
  EXPECT_EQ(Settings::GetString("ads.b"), "mine");
  EXPECT_DOUBLE_EQ(Settings::GetNumber("rate"), 0.5);
  EXPECT_TRUE(Settings::GetBool("flag"));
}

TEST_F(SettingsTest, MissingKeysAndWrongTypesGiveTheFallback) {
  Write(folder / "defaults.json", R"({"ads": {"a": "one"}, "rate": "fast"})");
  Settings::Load(folder / "defaults.json", "");
  EXPECT_EQ(Settings::GetString("ads.nothing", "fb"), "fb");
  EXPECT_EQ(Settings::GetString("ads.a.deeper", "fb"), "fb");
  EXPECT_DOUBLE_EQ(Settings::GetNumber("rate", 2.0), 2.0);
  EXPECT_FALSE(Settings::Has("ads.nothing"));
}

TEST_F(SettingsTest, BrokenUserFileIsReportedAndKeepsTheDefaults) {
  LogCapture log;
  Write(folder / "defaults.json", R"({"ads": {"a": "one"}})");
  Write(folder / "user.json", R"({"ads": {"a": "mine")");
  Settings::Load(folder / "defaults.json", folder / "user.json");
  EXPECT_EQ(Settings::GetString("ads.a"), "one");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "user.json ignored"));
}

TEST_F(SettingsTest, SetValueWinsUntilReset) {
  Write(folder / "defaults.json", R"({"adNetwork": {"fillRate": 1.0}})");
  Settings::Load(folder / "defaults.json", "");
  Settings::Set("adNetwork.fillRate", 0.25);
  Settings::Set("new.group.key", "x");
  EXPECT_DOUBLE_EQ(Settings::GetNumber("adNetwork.fillRate"), 0.25);
  EXPECT_EQ(Settings::GetString("new.group.key"), "x");
}

}  // namespace
}  // namespace engine
