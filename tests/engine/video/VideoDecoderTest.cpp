#include <gtest/gtest.h>
#include <sys/resource.h>

#include <array>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderTexture.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoEncoder.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/engine/video/HostileVideos.h"
#include "tests/engine/video/TestClip.h"

using namespace engine;
using engine::test::TestClip;

namespace {

std::shared_ptr<const std::vector<uint8_t>> Bytes(const std::string& text) {
  return std::make_shared<const std::vector<uint8_t>>(text.begin(), text.end());
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

class VideoDecoders : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(TestClip::Write(folder / "clip.mp4", 10, 10));
    clip = ReadFile(folder / "clip.mp4");
  }

  // Opens and decodes every frame; the error of the first step that failed, empty when all went well.
  static std::string Play(const std::string& body, const VideoDecoderLimits& limits = {}) {
    VideoDecoder decoder;
    std::string error;
    if (!decoder.Open(Bytes(body), error, limits)) return error;
    int frames = 0;
    while (decoder.DecodeNext()) ++frames;
    if (!decoder.error().empty()) return decoder.error();
    return frames > 0 ? "" : "no frames";
  }

  engine::test::TempFolder folder;
  std::string clip;
};

TEST_F(VideoDecoders, OurOwnClipOpensAndDecodesWithinTheLimits) {
  VideoDecoder decoder;
  std::string error;
  ASSERT_TRUE(decoder.Open(Bytes(clip), error)) << error;
  int frames = 0;
  while (decoder.DecodeNext()) ++frames;
  EXPECT_EQ(frames, 10);
  EXPECT_EQ(decoder.error(), "");
  EXPECT_EQ(decoder.width(), TestClip::kWidth);
  EXPECT_EQ(decoder.height(), TestClip::kHeight);
  EXPECT_NEAR(decoder.duration(), 1.0, 0.05);
  ASSERT_TRUE(decoder.Rewind());
  EXPECT_TRUE(decoder.DecodeNext());
  EXPECT_DOUBLE_EQ(decoder.frameTime(), 0);
}

// Both codecs house ads come in decode to the right pictures in the right order: our own MPEG-4
// clip, and an H.264 one (High profile, with B-frames, so pictures arrive out of order; made by
// libx264 with the same colours per frame as TestClip).
TEST_F(VideoDecoders, EachCodecHouseAdsUseDecodesEveryPictureInOrder) {
  struct Case {
    const char* name;
    std::string body;
  };
  const Case cases[] = {
      {"MPEG-4 Part 2", clip},
      {"H.264", ReadFile(std::string(BELLSTRIKE_TEST_DATA) + "/video/h264-64x48-10-frames.mp4")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_GT(c.body.size(), 1000u);
    VideoDecoder decoder;
    std::string error;
    ASSERT_TRUE(decoder.Open(Bytes(c.body), error)) << error;
    RenderTexture texture(TestClip::kWidth, TestClip::kHeight);
    int frames = 0;
    while (decoder.DecodeNext()) {
      EXPECT_NEAR(decoder.frameTime(), frames * 0.1, 1e-6);
      decoder.CopyFrameTo(texture);
      const size_t middle = (static_cast<size_t>(TestClip::kHeight / 2) * TestClip::kWidth + TestClip::kWidth / 2) * 4;
      const std::array<uint8_t, 4> pixel = {texture.rgba[middle], texture.rgba[middle + 1], texture.rgba[middle + 2],
                                            texture.rgba[middle + 3]};
      EXPECT_EQ(TestClip::FrameOf(pixel, 10), frames);
      EXPECT_EQ(pixel[3], 255);
      ++frames;
    }
    EXPECT_EQ(decoder.error(), "");
    EXPECT_EQ(frames, 10);
    EXPECT_EQ(decoder.width(), TestClip::kWidth);  // MPEG-4 may say its size only in its first picture
    EXPECT_EQ(decoder.height(), TestClip::kHeight);
  }
}

// Each body FFmpeg once guessed a format for (and then followed URLs, bound ports or allocated
// gigabytes): refused at once as not an MP4 file, without growing the process.
TEST_F(VideoDecoders, BodiesThatAreNotMp4AreRefusedBeforeAnyDemuxerSeesThem) {
  const long before = PeakKilobytes();
  for (const auto& hostile : engine::test::HostileVideoBodies("http://127.0.0.1:9")) {
    SCOPED_TRACE(hostile.name);
    const std::string error = Play(hostile.body);
    EXPECT_NE(error.find(hostile.refusal), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
  EXPECT_LT(PeakKilobytes() - before, 100 * 1024);
}

// Real MP4 files that break a rule: a codec house ads never use, a frame beyond the size cap (said
// by the container, or only by the pictures themselves).
TEST_F(VideoDecoders, Mp4FilesThatBreakARuleAreRefusedNamingTheRule) {
  const std::string wide = folder / "wide.mp4";
  {
    VideoEncoder encoder;
    ASSERT_TRUE(encoder.Open(wide, 1922, 16, 10)) << encoder.error();
    std::vector<uint8_t> rgba(1922 * 16 * 4, 128);
    ASSERT_TRUE(encoder.AddFrame(rgba.data()));
    ASSERT_TRUE(encoder.Finish());
  }
  const std::string wideClip = ReadFile(wide);
  struct Case {
    const char* name;
    std::string body;
    std::string refusal;
  };
  const Case cases[] = {
      {"PNG pictures in an MP4", engine::test::PatchSampleEntry(engine::test::WithoutDecoderConfig(clip), 0, "png "),
       "the video codec png is not one house ads use (mpeg4,h264)"},
      {"motion JPEG in an MP4", engine::test::PatchSampleEntry(engine::test::WithoutDecoderConfig(clip), 0, "jpeg"),
       "the video codec mjpeg is not one house ads use"},
      {"a container saying 16000x16000", engine::test::PatchSampleEntry(
           engine::test::PatchSampleEntry(engine::test::WithoutDecoderConfig(clip), 28, "\x3e\x80\x3e\x80"), 0, "avc1"),
       "frame too large: 16000x16000 (at most 1920x1920)"},
      {"a container saying 1922 wide", wideClip, "frame too large: 1922x16"},
      {"a container saying 64x16 about 1922-wide pictures",
       engine::test::PatchSampleEntry(wideClip, 28, std::string("\0\x40\0\x10", 4)), "frame too large: 1922x16"},
      {"the clip cut in half", clip.substr(0, clip.size() / 2), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.body.empty());
    const std::string error = Play(c.body);
    if (c.refusal.empty()) {
      EXPECT_NE(error, "") << "a broken file must not play as if whole";
    } else {
      EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
    }
  }
}

// Opening and every frame have a budget of processor time: with none at all, the budget is what
// stops our own good clip, at each step, with a message saying so.
TEST_F(VideoDecoders, TheTimeBudgetCutsOpeningAndDecodingShort) {
  EXPECT_EQ(Play(clip, {.openBudgetMs = 0}), "opening the video took longer than 0 ms");
  EXPECT_EQ(Play(clip, {.frameBudgetMs = 0}), "decoding a frame took longer than 0 ms");
  VideoDecoder decoder;
  std::string error;
  ASSERT_TRUE(decoder.Open(Bytes(clip), error, {.frameBudgetMs = 0}));
  EXPECT_FALSE(decoder.DecodeNext());
  EXPECT_FALSE(decoder.DecodeNext());  // stays stopped: a broken rule is not retried
  EXPECT_FALSE(decoder.Rewind());
  EXPECT_EQ(Play(clip, {.openBudgetMs = 1000, .frameBudgetMs = 1000}), "");
}

}  // namespace
