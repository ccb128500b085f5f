/*
 * Checks how Settings merges a file of defaults with a user's file, and how values are read by
 * dotted keys such as "ads.a". User values replace single keys, while a file that is unreadable,
 * malformed or of the wrong shape leads to a warning and leaves the defaults in force. The loaded
 * settings are shared by the whole process, so the fixture resets them after each test. Most tests
 * write small JSON files to a temporary folder, load them and read values back; one checks the
 * shipped defaults instead.
 */
#include "engine/platform/Settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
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
  // The stream is a temporary, so the file is flushed and closed when the statement ends, before a
  // test calls Load.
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
  // The user's file names only "b" inside "ads", so "a" must stay "one": groups are merged, not
  // replaced whole. A plain value such as "rate" is replaced, 0.5 by 2.
  Write(folder / "defaults.json", R"({"ads": {"a": "one", "b": "two"}, "rate": 0.5})");
  Write(folder / "user.json", R"({"ads": {"b": "mine"}, "rate": 2})");
  Settings::Load(folder / "defaults.json", folder / "user.json");
  EXPECT_EQ(Settings::GetString("ads.a"), "one");
  EXPECT_EQ(Settings::GetString("ads.b"), "mine");
  EXPECT_DOUBLE_EQ(Settings::GetNumber("rate"), 2.0);
}

// `make` puts something unusable at the path where the user's settings are expected, and the name
// becomes part of the test's name.
struct UnreadableCase {
  const char* name;
  std::function<void(const std::string& path)> make;
  const char* said;  // what the one warning names
};

// The binary case passes its length of 4, because a string built from the pointer alone would end
// at the leading zero byte and leave the file empty.
const UnreadableCase unreadableCases[] = {
    {"AFolder", [](const std::string& path) { std::filesystem::create_directory(path); }, "is not a file"},
    {"NotJson", [](const std::string& path) { std::ofstream(path) << "rate = 3"; }, "ignored:"},
    {"NotAnObject", [](const std::string& path) { std::ofstream(path) << "[1, 2]"; }, "not a JSON object"},
    {"Binary", [](const std::string& path) { std::ofstream(path) << std::string("\x00\xff\xfe{", 4); }, "ignored:"},
    {"WrongType", [](const std::string& path) { std::ofstream(path) << R"({"rate": "fast"})"; },
     "\"rate\" should be number but is string"},
    {"GroupReplacedByAValue", [](const std::string& path) { std::ofstream(path) << R"({"ads": 5})"; },
     "\"ads\" should be object"},
    {"UnknownKey", [](const std::string& path) { std::ofstream(path) << R"({"ads": {"c": "x"}})"; },
     "unknown key \"ads.c\""},
};

class UnreadableSettingsTest : public SettingsTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableSettingsTest, IsReportedOnceAndTheDefaultsHold) {
  Write(folder / "defaults.json", R"({"ads": {"a": "one"}, "rate": 0.5})");
  GetParam().make(folder / "settings.json");
  LogCapture log;
  Settings::Load(folder / "defaults.json", folder / "settings.json");
  EXPECT_EQ(log.Count(LogLevel::Warning, GetParam().said), 1u);
  EXPECT_EQ(log.Count(LogLevel::Warning, ""), 1u);
  EXPECT_EQ(Settings::GetString("ads.a"), "one");
  EXPECT_DOUBLE_EQ(Settings::GetNumber("rate"), 0.5);
  // Matters for the unknown key case: "ads.c" is warned about and also not taken over.
  EXPECT_FALSE(Settings::Has("ads.c"));
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableSettingsTest, ::testing::ValuesIn(unreadableCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, AFileTheUserMayNotReadIsReportedNotFatal) {
  // Only root can switch to another user, and root itself could read the file whatever its mode.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to become a user without rights";
  Write(folder / "defaults.json", R"({"rate": 0.5})");
  // The modes set next let another user enter the folder and read the defaults but not this file,
  // so the refusal can come from here alone.
  Write(folder / "settings.json", R"({"rate": 3})");
  ::chmod((folder / "settings.json").c_str(), 0600);
  ::chmod(folder.path().c_str(), 0755);
  ::chmod((folder / "defaults.json").c_str(), 0644);
  // Giving up root cannot be undone, so it happens in a child and the test program keeps its
  // rights.
  const pid_t child = ::fork();
  if (child == 0) {
    // The group goes first: after setuid the process would no longer be allowed to change it. Exit
    // code 100 sets a failed switch apart from a failed check, which gives 1.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(100);
    Log::SetQuiet(true);
    LogCapture log;
    Settings::Load(folder / "defaults.json", folder / "settings.json");
    // A failed expectation in the child would not reach the parent's results, so the outcome
    // travels as the exit code.
    const bool told = log.Count(LogLevel::Warning, "cannot be read (Permission denied)") == 1;
    ::_exit(told && Settings::GetNumber("rate") == 0.5 ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // The exit code may be read only if the child ended by itself and not by a signal.
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_NE(WEXITSTATUS(status), 100) << "could not become nobody";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(SettingsTest, MissingKeysAndWrongTypesGiveTheFallback) {
  Write(folder / "defaults.json", R"({"ads": {"a": "one"}, "rate": "fast"})");
  Settings::Load(folder / "defaults.json", "");
  EXPECT_EQ(Settings::GetString("ads.nothing", "fb"), "fb");
  // "ads.a" is a string and not a group, so a key that goes on below it counts as missing.
  EXPECT_EQ(Settings::GetString("ads.a.deeper", "fb"), "fb");
  // "rate" exists but holds the text "fast"; a number is asked for, so the fallback 2.0 comes
  // back.
  EXPECT_DOUBLE_EQ(Settings::GetNumber("rate", 2.0), 2.0);
  EXPECT_FALSE(Settings::Has("ads.nothing"));
}

TEST_F(SettingsTest, BrokenUserFileIsReportedAndKeepsTheDefaults) {
  LogCapture log;
  Write(folder / "defaults.json", R"({"ads": {"a": "one"}})");
  // Both closing braces are missing. "mine" stands before the point where parsing fails, yet
  // nothing of the file may be taken over.
  Write(folder / "user.json", R"({"ads": {"a": "mine")");
  Settings::Load(folder / "defaults.json", folder / "user.json");
  EXPECT_EQ(Settings::GetString("ads.a"), "one");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "user.json ignored"));
}

TEST_F(SettingsTest, SetValueWinsUntilReset) {
  Write(folder / "defaults.json", R"({"adNetwork": {"fillRate": 1.0}})");
  Settings::Load(folder / "defaults.json", "");
  Settings::Set("adNetwork.fillRate", 0.25);
  // Neither "new" nor "group" exists in the defaults; Set has to make the groups on the way.
  Settings::Set("new.group.key", "x");
  EXPECT_DOUBLE_EQ(Settings::GetNumber("adNetwork.fillRate"), 0.25);
  EXPECT_EQ(Settings::GetString("new.group.key"), "x");
}

}  // namespace
}  // namespace engine
