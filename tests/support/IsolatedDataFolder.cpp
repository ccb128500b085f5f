// Every test process gets a data folder of its own, so no test reads or writes the player's real
// saves and caches, and test processes that CTest runs side by side never share cache files.
// Tests that need a particular folder still set their own.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/platform/Application.h"

namespace {

class IsolatedDataFolder : public ::testing::Environment {
 public:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "bellstrike-test-XXXXXX").string();
    if (mkdtemp(pattern.data())) folder_ = pattern;
    engine::Application::SetDataPath(folder_);
  }
  void TearDown() override {
    engine::Application::SetDataPath("");
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }

 private:
  std::string folder_;
};

const auto* const kRegistered = ::testing::AddGlobalTestEnvironment(new IsolatedDataFolder);

}  // namespace
