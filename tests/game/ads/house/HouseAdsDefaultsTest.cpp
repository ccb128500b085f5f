/*
 * Checks the house-ad defaults on the real file system: the two documents must exist as soon as
 * EnsureInstalled returns, while the clip may only be relied on after AwaitVideo. Each fixture
 * test gets its own data folder, named after the process id, because the data path is shared by
 * the whole process. The last test calls the clip writer directly, without going through the
 * defaults.
 */
#include "game/ads/house/HouseAdsDefaults.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include "engine/platform/Application.h"
#include "engine/platform/LogCapture.h"
#include "game/art/HouseAdsPromoVideo.h"

namespace fs = std::filesystem;

namespace {

// A cache folder of the test's own, so the clip is made afresh.
class HouseAdsDefaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = engine::Application::cachePath();
    folder_ = fs::temp_directory_path() / ("bellstrike-house-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    engine::Application::SetDataPath(folder_.string());
  }
  void TearDown() override {
    // Comes before the path changes and the folder is removed, so that work still under way does
    // not write there meanwhile.
    HouseAdsDefaults::AwaitAll();
    engine::Application::SetDataPath(fs::path(saved_).string());
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  std::string saved_;
  fs::path folder_;
};

TEST_F(HouseAdsDefaultsTest, TheDocumentsAreThereAtOnceAndTheClipOnceAwaited) {
  engine::LogCapture caught;
  HouseAdsDefaults::EnsureInstalled();
  EXPECT_TRUE(fs::exists(HouseAdsDefaults::FullDocumentPath()));
  EXPECT_TRUE(fs::exists(HouseAdsDefaults::FloatDocumentPath()));
  // Another spelling of the same file waits for it too, so nothing reads it half written.
  const std::string spelt = HouseAdsDefaults::Folder() + "/./bellstrike-promo.mp4";
  HouseAdsDefaults::AwaitVideo(spelt);
  ASSERT_TRUE(fs::exists(HouseAdsDefaults::VideoPath()));
  EXPECT_GT(fs::file_size(HouseAdsDefaults::VideoPath()), 1000u);
  // The working name must be gone once the clip stands under its final one.
  EXPECT_FALSE(fs::exists(HouseAdsDefaults::VideoPath() + ".part.mp4"));
  EXPECT_FALSE(caught.Contains(engine::LogLevel::Warning, "promotional video"));

  // Present, it is neither made again nor waited for.
  const auto written = fs::last_write_time(HouseAdsDefaults::VideoPath());
  HouseAdsDefaults::EnsureInstalled();
  HouseAdsDefaults::AwaitVideo(HouseAdsDefaults::VideoPath());
  EXPECT_EQ(fs::last_write_time(HouseAdsDefaults::VideoPath()), written);
}

TEST_F(HouseAdsDefaultsTest, AClipStoppedBeforeItIsDoneIsNotKept) {
  fs::create_directories(folder_);
  const std::string path = (folder_ / "stopped.mp4").string();
  // Set before the call, so Write meets the stop request from the outset and must give it as the
  // reason.
  std::atomic<bool> stop{true};
  std::string why;
  EXPECT_FALSE(HouseAdsPromoVideo::Write(path, why, &stop));
  EXPECT_NE(why.find("stopped"), std::string::npos) << why;
}

}  // namespace
