/*
 * Checks how DataRoot picks the folder with the game's data: from an override, from an environment
 * variable, or from a list of places beside the program and under the data dirs. The override and
 * the environment belong to the whole process, so the fixture clears both variables before a test,
 * and afterwards restores them and drops the override. Folders made under a temporary one stand
 * for complete and incomplete data.
 */
#include "engine/platform/DataRoot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class DataRootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only variables that are set get saved, and as copies, because the pointer from getenv may
    // not outlive unsetenv.
    for (const char* name : {DataRoot::kVariable, "XDG_DATA_DIRS"})
      if (const char* value = std::getenv(name)) saved.emplace_back(name, value);
    ::unsetenv(DataRoot::kVariable);
    ::unsetenv("XDG_DATA_DIRS");
  }
  void TearDown() override {
    ::unsetenv(DataRoot::kVariable);
    ::unsetenv("XDG_DATA_DIRS");
    // A variable that was unset before the test has no entry here and so stays unset.
    for (const auto& [name, value] : saved) ::setenv(name.c_str(), value.c_str(), 1);
    DataRoot::SetOverride("");
  }
  // A folder that holds the game's data, or only part of it.
  std::string MakeRoot(const std::string& name, bool levels = true, bool settings = true) {
    const fs::path root = fs::path(folder.path()) / name;
    // Both subfolders are made in any case, so a false flag leaves out only the file: Holds() must
    // look for files, not folders.
    fs::create_directories(root / "levels");
    fs::create_directories(root / "settings");
    if (levels) std::ofstream(root / "levels/1.json") << "{}";
    if (settings) std::ofstream(root / "settings/defaults.json") << "{}";
    return root.string();
  }

  test::TempFolder folder;
  std::vector<std::pair<std::string, std::string>> saved;
};

TEST_F(DataRootTest, SearchesBesideTheProgramThenTheDataDirs) {
  const std::string exe = DataRoot::ExecutableFolder();
  ASSERT_FALSE(exe.empty());
  ::setenv("XDG_DATA_DIRS", (folder.path() + "/a:relative/b::" + folder.path() + "/c").c_str(), 1);
  // Of the four entries set, the relative one and the empty one give no candidate; the other two
  // keep their order.
  const std::vector<std::string> expected = {fs::path(exe).parent_path().string() + "/share/bellstrike",
                                             exe + "/share/bellstrike", folder.path() + "/a/bellstrike",
                                             folder.path() + "/c/bellstrike"};
  EXPECT_EQ(DataRoot::Candidates(), expected);

  ::unsetenv("XDG_DATA_DIRS");
  const std::vector<std::string> defaults = DataRoot::Candidates();
  ASSERT_EQ(defaults.size(), 4u);
  EXPECT_EQ(defaults[2], "/usr/local/share/bellstrike");
  EXPECT_EQ(defaults[3], "/usr/share/bellstrike");
}

TEST_F(DataRootTest, TheTestProgramFindsTheBuildTreesData) {
  const std::string found = DataRoot::Find();
  EXPECT_EQ(found, DataRoot::ExecutableFolder() + "/share/bellstrike");
  EXPECT_TRUE(DataRoot::Holds(found));
}

TEST_F(DataRootTest, AFolderHoldsTheDataOnlyWithLevelsAndSettingsDefaults) {
  EXPECT_TRUE(DataRoot::Holds(MakeRoot("whole")));
  EXPECT_FALSE(DataRoot::Holds(MakeRoot("no-levels", false, true)));
  EXPECT_FALSE(DataRoot::Holds(MakeRoot("no-settings", true, false)));
  EXPECT_FALSE(DataRoot::Holds(folder.path() + "/missing"));
}

TEST_F(DataRootTest, TheFlagBeatsTheVariableAndEachIsTheOnlyPlaceTried) {
  const std::string byVariable = MakeRoot("variable");
  const std::string byFlag = MakeRoot("flag");
  ::setenv(DataRoot::kVariable, byVariable.c_str(), 1);
  EXPECT_EQ(DataRoot::Candidates(), std::vector<std::string>{byVariable});
  EXPECT_EQ(DataRoot::Find(), byVariable);
  DataRoot::SetOverride(byFlag);
  EXPECT_EQ(DataRoot::Path(), byFlag);
  // A chosen folder without the data is not made up for by the build tree's.
  DataRoot::SetOverride(folder.path() + "/missing");
  // The variable still names a complete folder here, yet it is not tried once an override is
  // given.
  EXPECT_EQ(DataRoot::Path(), "");
  DataRoot::SetOverride("");
  EXPECT_EQ(DataRoot::Path(), byVariable);
  ::unsetenv(DataRoot::kVariable);
  // Set again after the variable changed, so the test does not rely on Path() noticing the
  // environment by itself.
  DataRoot::SetOverride("");
  EXPECT_EQ(DataRoot::Path(), DataRoot::ExecutableFolder() + "/share/bellstrike");
}

}  // namespace
}  // namespace engine
