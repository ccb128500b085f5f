/*
 * Tests the art cache on disk and the sprite and sound bundles kept in it. ArtCache::Use sets the
 * folder and the version; Read then gives a payload back only if its file is whole and was written
 * for that version. The bundle tests make reference data with the cache off, then repeat the work
 * with it on: the first run draws and writes, the next reads, and a damaged file leads back to
 * drawing. The cache and palette settings are global, so the fixture puts them back after each
 * test.
 */
#include "game/art/ArtCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/platform/Application.h"
#include "engine/ui/Sprite.h"
#include "game/art/ArtSprites.h"
#include "game/art/HammerPictures.h"
#include "game/art/Palette.h"
#include "game/art/ParallelArt.h"
#include "game/art/SoundClips.h"

namespace fs = std::filesystem;

namespace {

// A missing file gives an empty vector, the same as an empty file.
std::vector<uint8_t> Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncating matters when the new content is shorter, as no tail of the old file may remain.
void Put(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A cache folder of the test's own, turned off again afterwards so no other test reads it.
class ArtCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = engine::Application::cachePath() + "/art-test-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Clears what an interrupted earlier run may have left under the same test name.
    fs::remove_all(folder_);
    ArtCache::Use(folder_, kVersion);
  }
  void TearDown() override {
    ArtCache::Use("", 0);
    // Done here so that a test which stops halfway cannot leave the clear colours on for the next
    // one.
    Palette::SetClearColors(false);
    // With an error code a failed removal does not throw out of TearDown.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // Must not be zero, since version 0 turns the cache off.
  static constexpr uint64_t kVersion = 0x5eed;
  std::string folder_;
};

TEST_F(ArtCacheTest, ReadsBackWhatItWroteForTheSameVersionOnly) {
  const std::vector<uint8_t> payload = {1, 2, 3, 250, 0, 7};
  ASSERT_TRUE(ArtCache::Write("bundle", payload));
  EXPECT_EQ(ArtCache::Read("bundle"), payload);
  EXPECT_FALSE(ArtCache::Read("other").has_value());
  // After a successful write only the finished file may remain.
  EXPECT_FALSE(fs::exists(ArtCache::PathOf("bundle") + ".part"));

  ArtCache::Use(folder_, kVersion + 1);  // the program changed: its art may differ
  EXPECT_FALSE(ArtCache::Read("bundle").has_value());
  // Asking under another version refuses the file but does not delete it, so the old version still
  // finds it.
  ArtCache::Use(folder_, kVersion);
  EXPECT_EQ(ArtCache::Read("bundle"), payload);
}

// Each entry spoils a good file in one way and must read as nothing. Putting the good bytes back
// at the end shows that the damage was the reason, not the path.
TEST_F(ArtCacheTest, ABrokenOrCutFileIsNeverTrusted) {
  const std::vector<uint8_t> payload(1000, 0x42);
  ASSERT_TRUE(ArtCache::Write("bundle", payload));
  const std::string path = ArtCache::PathOf("bundle");
  const std::vector<uint8_t> good = Bytes(path);
  struct Damage {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Damage> damages;
  damages.push_back({"empty", {}});
  // The size field alone reaches up to byte 31, so 20 bytes end inside the header.
  damages.push_back({"cut in the header", {good.begin(), good.begin() + 20}});
  damages.push_back({"cut in the payload", {good.begin(), good.end() - 1}});
  std::vector<uint8_t> longer = good;
  longer.push_back(0);
  damages.push_back({"longer than it says", longer});
  std::vector<uint8_t> flipped = good;
  // The payload is 1000 bytes long, so 500 from the end lands in its middle, far from the header.
  flipped[good.size() - 500] ^= 0x01;
  damages.push_back({"a payload bit flipped", flipped});
  std::vector<uint8_t> magic = good;
  magic[0] = 'X';
  damages.push_back({"another kind of file", magic});
  std::vector<uint8_t> format = good;
  format[8] = 99;
  damages.push_back({"another layout", format});
  std::vector<uint8_t> huge = good;
  // The stated size becomes vastly larger than the file; the answer must be no result, not an
  // attempt to take in that much.
  huge[31] = 0x7f;  // the size field's top byte
  damages.push_back({"a size past any bundle", huge});
  for (const Damage& d : damages) {
    Put(path, d.bytes);
    EXPECT_FALSE(ArtCache::Read("bundle").has_value()) << d.what;
  }
  Put(path, good);
  EXPECT_EQ(ArtCache::Read("bundle"), payload);
}

// Names holding a slash or a dot get no path or are refused, which keeps files inside the folder.
// The cache needs both a folder and a nonzero version; lacking either, it neither reads nor
// writes.
TEST_F(ArtCacheTest, OffWithoutAFolderOrVersionAndOnlyForPlainNames) {
  EXPECT_TRUE(ArtCache::enabled());
  EXPECT_TRUE(ArtCache::PathOf("../escape").empty());
  EXPECT_TRUE(ArtCache::PathOf("a/b").empty());
  EXPECT_FALSE(ArtCache::Write("a.b", {1}));
  ArtCache::Use(folder_, 0);
  EXPECT_FALSE(ArtCache::enabled());
  EXPECT_FALSE(ArtCache::Write("bundle", {1}));
  ArtCache::Use("", kVersion);
  EXPECT_FALSE(ArtCache::enabled());
  EXPECT_FALSE(ArtCache::Read("bundle").has_value());
  // The refused writes must not even have created the folder.
  EXPECT_FALSE(fs::exists(folder_));
}

// Zero would switch the cache off, and a value that changed between calls would make the program
// reject its own files.
TEST_F(ArtCacheTest, TheProgramVersionComesFromItsBuild) {
  const uint64_t version = ArtCache::ProgramVersion();
  EXPECT_NE(version, 0u);
  EXPECT_EQ(ArtCache::ProgramVersion(), version);
}

std::shared_ptr<engine::Texture> Registered(const std::string& name) {
  std::shared_ptr<engine::Sprite> sprite = engine::Sprite::Find(name);
  return sprite ? sprite->texture : nullptr;
}

// Every registered picture, as the cache off draws them.
std::vector<std::vector<uint8_t>> DrawnAfresh() {
  // Leaves the cache off on return, so the caller has to call Use again before testing it.
  ArtCache::Use("", 0);
  ArtSprites::RegisterAll();
  std::vector<std::vector<uint8_t>> pixels;
  for (const std::string& name : ArtSprites::Names()) pixels.push_back(Registered(name)->rgba);
  return pixels;
}

TEST_F(ArtCacheTest, SpritesFromTheCacheAreTheDrawnOnesAndABrokenBundleIsDrawnAgain) {
  const std::vector<std::vector<uint8_t>> drawn = DrawnAfresh();
  ArtCache::Use(folder_, kVersion);
  const std::vector<std::string> names = ArtSprites::Names();
  // Compares by index, which relies on Names() keeping its order. The ASSERT inside leaves just
  // this lambda, not the whole test.
  auto expectDrawn = [&](const char* when) {
    for (size_t i = 0; i < names.size(); ++i) {
      std::shared_ptr<engine::Texture> t = Registered(names[i]);
      ASSERT_TRUE(t) << names[i];
      EXPECT_EQ(t->rgba, drawn[i]) << names[i] << " " << when;
      EXPECT_EQ(t->version, 1u);
    }
  };
  ArtSprites::RegisterAll();  // draws and writes the bundle
  const std::string path = ArtCache::PathOf("sprites");
  ASSERT_TRUE(fs::exists(path));
  const std::vector<uint8_t> good = Bytes(path);
  ArtSprites::RegisterAll();  // reads it
  expectDrawn("read back");

  // Half a bundle reads as nothing, so the pictures are drawn again and the file is replaced.
  Put(path, {good.begin(), good.begin() + static_cast<long>(good.size() / 2)});
  ArtSprites::RegisterAll();
  expectDrawn("after a cut bundle");
  EXPECT_EQ(Bytes(path), good);  // written whole again

  // The file name does not contain the version: the new version's bundle takes the place of the
  // old one at the same path.
  ArtCache::Use(folder_, kVersion + 1);
  ArtSprites::RegisterAll();
  expectDrawn("for another version");
  EXPECT_NE(Bytes(path), good);  // now keyed by the new version
}

// Equal pixels cannot tell reading from redrawing, so the stored bundle is altered and the altered
// value has to appear in the registered picture.
TEST_F(ArtCacheTest, ASpriteBundleIsReadNotRedrawn) {
  ArtSprites::RegisterAll();
  const std::string path = ArtCache::PathOf("sprites");
  std::optional<std::vector<uint8_t>> payload = ArtCache::Read("sprites");
  ASSERT_TRUE(payload.has_value());
  // The last bytes are the last picture's last pixel: a valid bundle with them changed shows.
  payload->back() = 17;
  // Going through Write keeps the header in step with the changed payload; patching the file
  // directly would get it refused as broken.
  ASSERT_TRUE(ArtCache::Write("sprites", *payload));
  ArtSprites::RegisterAll();
  EXPECT_EQ(Registered(ArtSprites::Names().back())->rgba.back(), 17);
}

// If both colour sets shared one bundle, switching would bring back pictures in the wrong colours.
// Hammer 0 is therefore compared with a fresh drawing under whichever set is active.
TEST_F(ArtCacheTest, EachColourSetHasItsOwnSpriteBundle) {
  ArtSprites::RegisterAll();
  Palette::SetClearColors(true);
  ArtSprites::RegisterAll();
  EXPECT_TRUE(fs::exists(ArtCache::PathOf("sprites-clear")));
  const std::string defaultHammer = ArtSprites::HammerPictureName(0);
  EXPECT_EQ(Registered(defaultHammer)->rgba, HammerPictures::Draw(0)->rgba);
  Palette::SetClearColors(false);
  // By now both bundles exist, so this run must pick the default one again.
  ArtSprites::RegisterAll();
  EXPECT_EQ(Registered(defaultHammer)->rgba, HammerPictures::Draw(0)->rgba);
}

TEST_F(ArtCacheTest, SoundsFromTheCacheAreTheMadeOnesAndABrokenBundleIsMadeAgain) {
  ArtCache::Use("", 0);
  const std::vector<std::shared_ptr<engine::AudioClip>> made = SoundClips::MakeAll();
  ASSERT_EQ(made.size(), SoundClips::Names().size());
  ArtCache::Use(folder_, kVersion);
  auto expectMade = [&](const std::vector<std::shared_ptr<engine::AudioClip>>& clips, const char* when) {
    ASSERT_EQ(clips.size(), made.size()) << when;
    for (size_t i = 0; i < made.size(); ++i) {
      EXPECT_EQ(clips[i]->name(), made[i]->name()) << when;
      EXPECT_EQ(clips[i]->frequency(), made[i]->frequency()) << when;
      EXPECT_EQ(clips[i]->data(), made[i]->data()) << made[i]->name() << " " << when;
    }
  };
  expectMade(SoundClips::MakeAll(), "made and written");
  const std::string path = ArtCache::PathOf("sounds");
  const std::vector<uint8_t> good = Bytes(path);
  // An absent file would come back empty here, and the flip below would then index past the end.
  ASSERT_FALSE(good.empty());
  expectMade(SoundClips::MakeAll(), "read back");

  std::vector<uint8_t> flipped = good;
  flipped[flipped.size() / 2] ^= 0x10;
  Put(path, flipped);
  expectMade(SoundClips::MakeAll(), "after a flipped bit");
  EXPECT_EQ(Bytes(path), good);

  // A bundle that passes its checks but lacks a clip is made again too.
  std::optional<std::vector<uint8_t>> payload = ArtCache::Read("sounds");
  ASSERT_TRUE(payload.has_value());
  // Write gives the shortened payload a matching header, so Read accepts it and the gap can only
  // be noticed while the clips are unpacked.
  payload->resize(payload->size() - 2);
  ASSERT_TRUE(ArtCache::Write("sounds", *payload));
  expectMade(SoundClips::MakeAll(), "after a short bundle");
}

// Counting the entries that equal one catches skipped and repeated jobs alike. Each job touches
// only its own element, so the threads need no lock, and a count of zero must simply return.
TEST(ParallelArt, RunsEveryJobOnce) {
  for (size_t count : {0u, 1u, 3u, 200u}) {
    std::vector<int> runs(count, 0);
    ParallelArt::ForEach(count, [&](size_t i) { ++runs[i]; });
    EXPECT_EQ(std::count(runs.begin(), runs.end(), 1), static_cast<long>(count)) << count;
  }
  EXPECT_GE(ParallelArt::Threads(), 1u);
}

}  // namespace
