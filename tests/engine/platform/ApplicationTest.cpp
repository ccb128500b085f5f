/*
 * Checks what the application layer reports about itself, which links it agrees to open, how the
 * Linux launcher starts xdg-open, and where data, config, cache and state folders are made. The
 * base fixture replaces the link opener with a recorder and puts back the opener, platform and
 * data path afterwards, since these are shared by the whole process. Derived fixtures then undo
 * part of that setup: one returns to the real launcher, the other clears the chosen data path so
 * that environment variables decide.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/LogCapture.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/TestAccess.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Restores an environment variable when the test ends.
class EnvironmentVariable {
 public:
  // Copies the value, because the text getenv returns may change once the variable is set again.
  // The name is kept only as a pointer and must outlive this object.
  explicit EnvironmentVariable(const char* name) : name(name) {
    if (const char* value = std::getenv(name)) saved = value;
  }
  ~EnvironmentVariable() {
    // A variable that was absent is removed again rather than left empty, since the two can mean
    // different things to a reader.
    if (saved)
      ::setenv(name, saved->c_str(), 1);
    else
      ::unsetenv(name);
  }
  void Set(const std::string& value) { ::setenv(name, value.c_str(), 1); }
  void Unset() { ::unsetenv(name); }

 private:
  const char* name;
  std::optional<std::string> saved;
};

class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Read before a test can change it, so that TearDown can restore it.
    previousDataPath = Application::persistentDataPath();
    Log::SetQuiet(true);
    // Records links instead of launching anything. The function holds a pointer to this fixture,
    // so TearDown has to remove it before the fixture is gone.
    TestAccess::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    // An empty function brings back the real launcher.
    TestAccess::SetUrlOpener({});
    TestAccess::SetPlatform(RuntimePlatform::LinuxPlayer);
    Application::SetDataPath(previousDataPath);  // the test process's own folder
    Log::SetQuiet(false);
  }

  std::string previousDataPath;

  std::vector<std::string> opened;
};

TEST_F(ApplicationTest, IdentityDefaultsToTheDesktopPlayer) {
  EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
  TestAccess::SetPlatform(RuntimePlatform::Android);
  EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
  TestAccess::SetPlatform(RuntimePlatform::IPhonePlayer);
  EXPECT_EQ(Application::platform(), RuntimePlatform::IPhonePlayer);

  EXPECT_EQ(Application::productName(), "Bellstrike");
  EXPECT_EQ(Application::version(), BELLSTRIKE_VERSION);
  EXPECT_FALSE(Application::version().empty());
  EXPECT_EQ(Application::targetFrameRate, -1);
}

class AllowedUrlTest : public ApplicationTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(AllowedUrlTest, IsHandedToTheOpenerUnchanged) {
  LogCapture capture;
  EXPECT_TRUE(Application::OpenURL(GetParam()));
  EXPECT_EQ(opened, std::vector<std::string>{GetParam()});
  // The empty text matches any line, so this means no warning of any kind was logged.
  EXPECT_FALSE(capture.Contains(LogLevel::Warning, ""));
}

// Covers an upper-case scheme, a store link, and characters a shell would interpret, which have to
// arrive unaltered.
INSTANTIATE_TEST_SUITE_P(Cases, AllowedUrlTest,
                         ::testing::Values("http://example.com", "https://example.com/privacy?lang=en#top",
                                           "market://details?id=com.bellstrike.game", "HTTPS://EXAMPLE.COM/",
                                           "https://x.test/a;b&c|d$(id)`e`"));

class RefusedUrlTest : public ApplicationTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(RefusedUrlTest, IsNeverOpenedAndLoggedAsWarning) {
  LogCapture capture;
  EXPECT_FALSE(Application::OpenURL(GetParam()));
  // The refusal has to happen before the opener is called; a false result alone would not show
  // that.
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(capture.Count(LogLevel::Warning, "OpenURL refused"), 1u);
}

// Covers other schemes, missing slashes or host, spaces, control characters and non-ASCII text.
// The string with an explicit length of 11 keeps its embedded zero byte, at which a plain literal
// would end.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedUrlTest,
                         ::testing::Values("", "file:///etc/passwd", "javascript:alert(1)",
                                           "ftp://example.com", "intent://scan#Intent;end", "https://",
                                           "http:example.com", " https://example.com",
                                           "https://example.com/a b", "https://example.com/\nrm -rf",
                                           std::string("https://a\0b", 11), "https://example.com/\x7f",
                                           "https://bücher.example", "-https://example.com",
                                           "market:/details"));

TEST_F(ApplicationTest, RefusedUrlIsLoggedOnOneEscapedLine) {
  LogCapture capture;
  Application::OpenURL("javascript:x\n[error] forged");
  ASSERT_EQ(capture.lines().size(), 1u);
  // A raw line break would let the rest of the link pass for a log entry of its own; it has to
  // appear as the text \x0a instead.
  EXPECT_EQ(capture.lines()[0].text.find('\n'), std::string::npos);
  EXPECT_TRUE(capture.Contains("javascript:x\\x0a[error] forged"));
}

TEST_F(ApplicationTest, OpenerFailureIsReported) {
  TestAccess::SetUrlOpener([](const std::string&) { return false; });
  // The link itself is acceptable, so the false can only come from the opener.
  EXPECT_FALSE(Application::OpenURL("https://example.com"));
}

// The real launcher, run against a stand-in xdg-open script put first on PATH.
class UrlLauncherTest : public ApplicationTest {
 protected:
  void SetUp() override {
    ApplicationTest::SetUp();
    // Must come after the base SetUp, which installs the recorder that this removes.
    TestAccess::SetUrlOpener({});
  }

  void InstallFakeOpener() {
    // Writes the argument count and the first argument to a temporary file, then renames it. The
    // name args therefore appears only once its content is complete, and waiting for it to exist
    // is enough.
    const std::string script = bin / "xdg-open";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << (bin / "args.tmp") << "'\nmv '"
                          << (bin / "args.tmp") << "' '" << (bin / "args") << "'\n";
    ::chmod(script.c_str(), 0755);
  }

  // Waits a bounded time for the detached script to finish writing.
  std::string WaitForArguments() {
    // Gives up after 500 waits of 10 ms, about 5 seconds. The result is then empty, and the
    // caller's comparison fails instead of hanging.
    for (int i = 0; i < 500 && !fs::exists(bin / "args"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(bin / "args");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  test::TempFolder bin;
  // Declared after the folder and so destroyed before it: PATH is restored before the folder it
  // points to disappears.
  EnvironmentVariable path{"PATH"};
};

TEST_F(UrlLauncherTest, PassesTheUrlAsOneArgumentWithoutAShellAndLeavesNoChild) {
  InstallFakeOpener();
  // The fake comes first and hides any installed xdg-open; the system folders stay because the
  // script needs mv.
  path.Set(bin.path() + ":/usr/bin:/bin");
  const std::string url = "https://x.test/a;touch${IFS}pwned&b=$(id)|c`id`";
  ASSERT_TRUE(Application::OpenURL(url));
  // The leading 1 is the argument count, so the link was neither split nor expanded on its way.
  EXPECT_EQ(WaitForArguments(), "1\n" + url + "\n");
  // Had a shell run the link, its touch command would have left this file in the working
  // directory.
  EXPECT_FALSE(fs::exists("pwned"));
  // The middle process was reaped and the opener belongs to init: nothing left for us to wait for.
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
  // waitpid returns 0 while a child is still running; ECHILD means there is none at all, neither
  // running nor waiting to be reaped.
  EXPECT_EQ(errno, ECHILD);
}

TEST_F(UrlLauncherTest, MissingXdgOpenIsAWarningNotACrash) {
  LogCapture capture;
  path.Set(bin.path());  // an empty folder: no xdg-open anywhere
  EXPECT_FALSE(Application::OpenURL("https://example.com"));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "xdg-open"));
  // A launch that fails must clean up its processes just like one that succeeds.
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
}

class DataPathTest : public ApplicationTest {
 protected:
  // These tests look at the default folder, so the test process's own folder steps aside.
  void SetUp() override {
    ApplicationTest::SetUp();
    // The base SetUp has already saved the old path, so clearing it here loses nothing.
    Application::SetDataPath("");
  }
  test::TempFolder root;
  EnvironmentVariable home{"HOME"};
  EnvironmentVariable xdg{"XDG_DATA_HOME"};
};

struct XdgCase {
  const char* name;
  // No value means the variable is unset, which is a separate case from one set to empty text.
  std::optional<std::string> xdgValue;  // relative to the test folder when it starts with '@'
  bool usesXdg;
};

class DataPathFromEnvironmentTest : public DataPathTest, public ::testing::WithParamInterface<XdgCase> {};

TEST_P(DataPathFromEnvironmentTest, FollowsTheBaseDirectoryRulesAndCreatesThePrivateFolder) {
  const XdgCase c = GetParam();
  home.Set(root / "home");
  const std::string xdgFolder = root / "xdg-data";
  if (!c.xdgValue)
    xdg.Unset();
  else
    xdg.Set(*c.xdgValue == "@" ? xdgFolder : *c.xdgValue);

  // Only an absolute path in the variable counts. Unset, empty and relative values all fall back
  // to .local/share under HOME.
  const std::string expected = c.usesXdg ? xdgFolder + "/bellstrike" : root / "home/.local/share/bellstrike";
  EXPECT_EQ(Application::persistentDataPath(), expected);
  // Asking for the path is what creates the folder, along with any missing parents, as neither
  // home nor xdg-data existed before.
  EXPECT_TRUE(fs::is_directory(expected));
  // Exactly read, write and search for the owner and nothing for group or others.
  EXPECT_EQ(fs::status(expected).permissions() & fs::perms::all, fs::perms::owner_all);
}

INSTANTIATE_TEST_SUITE_P(Cases, DataPathFromEnvironmentTest,
                         ::testing::Values(XdgCase{"Absolute", "@", true},
                                           XdgCase{"Unset", std::nullopt, false}, XdgCase{"Empty", "", false},
                                           XdgCase{"Relative", "relative/data", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataPathTest, OverrideWinsAndIsCreatedWithItsParents) {
  xdg.Set(root / "xdg-data");
  const std::string chosen = root / "a/b/c";
  Application::SetDataPath(chosen);
  EXPECT_EQ(Application::persistentDataPath(), chosen);
  EXPECT_TRUE(fs::is_directory(chosen));
  // While an override is set, the default folder must not even be created.
  EXPECT_FALSE(fs::exists(root / "xdg-data"));

  // Empty text removes the override, so the environment decides again.
  Application::SetDataPath("");
  EXPECT_EQ(Application::persistentDataPath(), root / "xdg-data/bellstrike");
}

TEST_F(DataPathTest, FolderThatCannotBeMadeIsLoggedOnceAndStillReturned) {
  // A plain file in the place of a parent folder makes creation fail for every user, which
  // withheld permissions would not do for root.
  std::ofstream(root / "file") << "not a folder";
  const std::string impossible = root / "file/data";
  Application::SetDataPath(impossible);
  LogCapture capture;
  EXPECT_EQ(Application::persistentDataPath(), impossible);
  EXPECT_EQ(Application::persistentDataPath(), impossible);
  // Two requests but one message: a path that keeps failing must not fill the log.
  EXPECT_EQ(capture.Count(LogLevel::Error, impossible), 1u);
}

struct FolderKind {
  const char* variable;
  const char* homeFallback;
  std::string (*path)();
};

// Each kind of file has its own base directory variable and home fallback; --data-dir joins them.
TEST_F(DataPathTest, EachKindOfFileHasItsOwnFolder) {
  const FolderKind kinds[] = {{"XDG_DATA_HOME", ".local/share", &Application::persistentDataPath},
                              {"XDG_CONFIG_HOME", ".config", &Application::configPath},
                              {"XDG_CACHE_HOME", ".cache", &Application::cachePath},
                              {"XDG_STATE_HOME", ".local/state", &Application::statePath}};
  home.Set(root / "home");
  for (const FolderKind& kind : kinds) {
    // Lives for one pass of the loop, so each variable is restored before the next kind is tested.
    EnvironmentVariable variable(kind.variable);
    variable.Set(root / (std::string("xdg-") + kind.variable));
    const std::string chosen = root / (std::string("xdg-") + kind.variable + "/bellstrike");
    EXPECT_EQ(kind.path(), chosen) << kind.variable;
    EXPECT_EQ(fs::status(chosen).permissions() & fs::perms::all, fs::perms::owner_all) << kind.variable;
    // A relative value is ignored, so the path moves to the fallback under HOME. It also shows
    // that the variable is read afresh on each request.
    variable.Set("relative");
    EXPECT_EQ(kind.path(), root / ("home/" + std::string(kind.homeFallback) + "/bellstrike")) << kind.variable;
  }
  Application::SetDataPath(root / "one");
  // A chosen folder outranks all four variables and is used as it is, with no application
  // subfolder added.
  for (const FolderKind& kind : kinds) EXPECT_EQ(kind.path(), root / "one") << kind.variable;
  EXPECT_TRUE(Application::dataPathChosen());
}

}  // namespace
}  // namespace engine
