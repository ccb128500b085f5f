/*
 * Drives a VideoPlayer frame by frame in a test world and reads back from its target texture which
 * picture is on show. The fixture writes a one-second clip; tests point a player at it or at
 * another source, start it by hand and advance game time in steps of 1/60 s. Frames differ in
 * colour, so a single pixel tells which one is shown. Reading that pixel is part of the behaviour
 * under test, because a frame is converted only when somebody reads the texture.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/LogCapture.h"
#include "engine/render/RenderTexture.h"
#include "engine/video/VideoPlayer.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/engine/video/TestClip.h"

using namespace engine;
using engine::test::TestClip;

namespace {

// Ten frames at ten a second: frame n is due from n/10 s, and the clip ends at 1 s.
constexpr int kFrames = 10;
constexpr int kFps = 10;

class VideoPlayers : public ::testing::Test {
 public:
  void SetUp() override { ASSERT_TRUE(TestClip::Write(clip, kFrames, kFps)); }

  // playOnAwake is turned off so that nothing starts until the test itself calls Prepare or Play.
  VideoPlayer* MakePlayer(const std::string& url, bool loop = false) {
    auto* player = GameObject::Create("VideoPlayer")->AddComponent<VideoPlayer>();
    player->playOnAwake = false;
    player->isLooping = loop;
    player->url = url;
    player->targetTexture = texture;
    return player;
  }
  void Frame() { world.Frame(1.0 / 60.0); }
  // Adding a half rounds to the nearest whole frame, so 0.35 s is 21 frames even if the product
  // lands just below 21.
  void RunSeconds(double seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) Frame();
  }
  // Samples the middle of the texture. The read makes the player convert the frame that is due, so
  // calling this changes what the tests about unread frames look at.
  int ShownFrame() const { return TestClip::FrameOf(texture->Pixel(16, 12), kFrames); }

  World world;
  // Must stay declared before `clip`, whose initialiser uses it.
  engine::test::TempFolder folder;
  std::string clip = folder / "clip.mp4";
  std::shared_ptr<RenderTexture> texture = std::make_shared<RenderTexture>(32, 24);
};

TEST_F(VideoPlayers, PreparingDecodesTheFirstFrameIntoTheTexture) {
  VideoPlayer* player = MakePlayer(clip);
  player->Prepare();
  EXPECT_FALSE(player->isPrepared());
  EXPECT_EQ(texture->version, 0u);
  Frame();
  ASSERT_TRUE(player->isPrepared()) << player->error();
  EXPECT_FALSE(player->isPlaying());
  EXPECT_GT(texture->version, 0u);
  EXPECT_EQ(ShownFrame(), 0);
  auto pixel = texture->Pixel(5, 5);
  auto expected = TestClip::ColourOf(0);
  // Encoding is lossy, so the colour may be slightly off. The tolerance of 12 stays below the step
  // of 20 in red and green between neighbouring frames.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(pixel[i], expected[i], 12) << "channel " << i;
  EXPECT_EQ(pixel[3], 255);
  RunSeconds(0.5);
  EXPECT_EQ(ShownFrame(), 0);  // prepared, not playing
}

TEST_F(VideoPlayers, PlaysInGameTimeAndStopsOnItsLastFrame) {
  VideoPlayer* player = MakePlayer(WebRequest::FileUrl(clip));
  player->Play();
  Frame();
  ASSERT_TRUE(player->isPrepared()) << player->error();
  EXPECT_TRUE(player->isPlaying());
  // 0.35 s is the middle of frame 3's span, 0.3 to 0.4 s, so a tick more or less does not change
  // the answer.
  RunSeconds(0.35);
  EXPECT_EQ(ShownFrame(), 3);
  Time::timeScale = 0;  // game time stands still, and so does the video
  RunSeconds(0.5);
  EXPECT_EQ(ShownFrame(), 3);
  Time::timeScale = 1;
  // With the 0.35 s already played this runs past the end of the clip.
  RunSeconds(1.0);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(ShownFrame(), kFrames - 1);
}

TEST_F(VideoPlayers, FramesNobodyReadsAreNeverConvertedAndAReadGetsTheFrameShown) {
  VideoPlayer* player = MakePlayer(WebRequest::FileUrl(clip));
  player->Play();
  Frame();
  RunSeconds(0.35);
  // Looks at the raw bytes, because Pixel would bring about the very conversion that must not have
  // happened yet.
  const auto untouched = [&] {
    for (uint8_t b : texture->rgba)
      if (b != 0) return false;
    return true;
  };
  EXPECT_TRUE(untouched()) << "a frame was converted before anyone looked";
  // The version moves on although the bytes have not: it announces a new frame before that frame
  // is converted.
  EXPECT_GT(texture->version, 0u);
  EXPECT_EQ(ShownFrame(), 3);  // the frame due at this time, not the one decoded ahead
  EXPECT_FALSE(untouched());
}

TEST_F(VideoPlayers, ALoopingVideoNobodyWatchesOnlyKeepsTimeAndCatchesUpWhenRead) {
  VideoPlayer* player = MakePlayer(clip, true);
  player->Play();
  Frame();
  const uint64_t shownAtStart = player->framesShown();
  RunSeconds(1.25);  // round the loop and into the next, with nobody reading the texture
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(player->framesShown(), shownAtStart);  // the first frame was never read: nothing more decoded
  // 1.25 s into a one-second loop is 0.25 s into the second round, which is frame 2.
  EXPECT_EQ(ShownFrame(), 2);  // read now: the frame of its time, as a watched loop shows
  RunSeconds(0.1);  // watched again from here: frames come as they fall due
  EXPECT_EQ(ShownFrame(), 3);
}

TEST_F(VideoPlayers, ALoopingVideoStartsAgainAtItsEnd) {
  VideoPlayer* player = MakePlayer(clip, true);
  player->Play();
  Frame();
  RunSeconds(1.25);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(ShownFrame(), 2);
  // 2.25 s in all, so the third round stands at 0.25 s again.
  RunSeconds(1.0);
  EXPECT_EQ(ShownFrame(), 2);
}

TEST_F(VideoPlayers, StopGoesBackToTheStart) {
  VideoPlayer* player = MakePlayer(clip);
  player->Play();
  Frame();
  RunSeconds(0.55);
  EXPECT_EQ(ShownFrame(), 5);
  player->Stop();
  EXPECT_FALSE(player->isPlaying());
  EXPECT_TRUE(player->isPrepared());
  RunSeconds(0.3);
  EXPECT_EQ(ShownFrame(), 5);  // the last frame shown stays until it plays again
  player->Play();
  Frame();
  EXPECT_EQ(ShownFrame(), 0);
  RunSeconds(0.25);
  EXPECT_EQ(ShownFrame(), 2);
}

TEST_F(VideoPlayers, ANewUrlIsPreparedAfresh) {
  const std::string other = folder / "other.mp4";
  ASSERT_TRUE(TestClip::Write(other, 3, kFps));
  VideoPlayer* player = MakePlayer(clip);
  player->Play();
  Frame();
  RunSeconds(0.55);
  // The old clip stands at frame 5 here, so seeing frame 0 afterwards shows that its position was
  // not carried over.
  player->url = other;
  player->Prepare();
  EXPECT_FALSE(player->isPrepared());
  Frame();
  EXPECT_TRUE(player->isPrepared());
  EXPECT_EQ(ShownFrame(), 0);
}

// The wait ends on success, on an error or after 5000 rounds, so a stalled download fails the test
// instead of hanging it.
TEST_F(VideoPlayers, DownloadsAnHttpSourceFirst) {
  engine::test::LoopbackServer server;
  std::ifstream in(clip, std::ios::binary);
  server.Set("/clip.mp4", 200, std::string(std::istreambuf_iterator<char>(in), {}));
  VideoPlayer* player = MakePlayer(server.Url("/clip.mp4"));
  player->Prepare();
  // Frames take no real time here; the download does, so each frame waits a moment.
  for (int i = 0; i < 5000 && !player->isPrepared() && player->error().empty(); ++i) {
    Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(player->isPrepared()) << player->error();
  EXPECT_EQ(ShownFrame(), 0);
}

TEST_F(VideoPlayers, UnplayableSourcesFailWithAReasonAndNeverPrepare) {
  const std::string garbage = folder / "garbage.mp4";
  std::ofstream(garbage) << std::string(4000, 'z');
  const std::string empty = folder / "empty.mp4";
  std::ofstream{empty};
  struct Case {
    std::string url;
    size_t limit;
  };
  const Case cases[] = {
      {garbage, 64u << 20},
      {empty, 64u << 20},
      {folder / "missing.mp4", 64u << 20},
      {clip, 100},
      {"ftp://127.0.0.1/clip.mp4", 64u << 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    LogCapture log;
    VideoPlayer* player = MakePlayer(c.url);
    // The 100-byte limit makes the good clip itself unplayable, which shows that the cap holds for
    // local files as well as downloads.
    player->sourceLimits.maxBodyBytes = c.limit;
    player->Play();
    RunSeconds(0.2);
    EXPECT_FALSE(player->isPrepared());
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(player->error().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "VideoPlayer could not prepare"));
    // The cases share one texture, so a version still at 0 means that none of them so far has
    // shown a frame.
    EXPECT_EQ(texture->version, 0u);
  }
}

// The decoder's time budgets reach the player: a file that takes too long to open, or to decode its
// first frame, is one warning naming the budget, and the player neither prepares nor plays.
TEST_F(VideoPlayers, AFileOverItsTimeBudgetIsOneWarningAndNeverPlays) {
  const struct {
    VideoDecoderLimits limits;
    const char* error;
  } cases[] = {
      {{.openBudgetMs = 0}, "opening the video took longer than 0 ms"},
      {{.frameBudgetMs = 0}, "decoding a frame took longer than 0 ms"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    LogCapture log;
    VideoPlayer* player = MakePlayer(clip);
    player->decoderLimits = c.limits;
    player->Play();
    RunSeconds(0.5);
    EXPECT_FALSE(player->isPrepared());
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->error(), c.error);
    // 30 frames run after Play, so a count of one also shows that a failed player does not try
    // again on each frame.
    EXPECT_EQ(log.Count("VideoPlayer could not prepare"), 1u);
    EXPECT_EQ(texture->version, 0u);
  }
}

}  // namespace
