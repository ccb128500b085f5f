/*
 * Plays generated clips through AudioSource and reads the result from the world's AudioSystem,
 * without a sound device. The system gives two views: plays lists the sounds that were started,
 * including muted ones marked inaudible, and voiceCount tells how many are still going. Time
 * advances in frames of 1/64 s, and a sound does not advance in the frame it starts in, so a clip
 * of 16 frames is over after 17.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/platform/LogCapture.h"
#include "tests/support/TestAccess.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

// A power of two, so frame times add up without rounding and 16 frames are exactly 0.25 s.
constexpr double kFrame = 1.0 / 64.0;

// A mono clip of `seconds` at 6400 Hz: 100 samples per frame of the tests.
std::shared_ptr<AudioClip> Tone(const std::string& name, float seconds) {
  // For example, 0.25 s gives 1600 samples, or 16 frames of play.
  std::vector<int16_t> samples(static_cast<size_t>(seconds * 6400), 1000);
  return std::make_shared<AudioClip>(name, 6400, 1, std::move(samples));
}

class Audio : public WorldFixture {
 protected:
  Audio() { frameSeconds = kFrame; }
  void SetUp() override {
    ASSERT_FALSE(AudioSystem::deviceEnabled()) << "tests must never open a sound device";
    go = GameObject::Create("SoundHapticManager");
    world.BeginBuild();
    source = go->AddComponent<AudioSource>();
    // Sources play on waking by default. Turning that off before EndBuild lets each test start
    // with an empty list of plays.
    source->playOnAwake = false;
    world.EndBuild();
  }
  AudioSystem& audio() { return world.Get<AudioSystem>(); }

  GameObject* go = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(Audio, AMutedSourceStaysSilentAndUnmutingMakesTheNextSoundAudible) {
  auto diamond = Tone("diamondCollecting", 0.25f);
  source->mute = true;
  source->PlayOneShot(diamond);
  EXPECT_FALSE(audio().Sounded("diamondCollecting"));
  ASSERT_EQ(audio().plays().size(), 1u);  // recorded, as inaudible
  EXPECT_FALSE(audio().plays()[0].audible);

  source->mute = false;
  source->PlayOneShot(diamond);
  // One, not two: the muted play of the same clip stays in the list but does not count as sounded.
  EXPECT_EQ(audio().CountSounded("diamondCollecting"), 1u);
}

TEST_F(Audio, AOneShotRecordsItsClipSourceVolumeAndTime) {
  Frames(3);
  source->volume = 0.8f;
  source->PlayOneShot(Tone("punching", 0.5f), 0.5f);
  ASSERT_EQ(audio().plays().size(), 1u);
  const AudioPlay& p = audio().plays()[0];
  EXPECT_EQ(p.clipName, "punching");
  EXPECT_EQ(p.sourceName, "SoundHapticManager");
  // The source's volume times the volume of the call: 0.8 x 0.5 = 0.4.
  EXPECT_FLOAT_EQ(p.volume, 0.4f);
  EXPECT_FLOAT_EQ(p.time, 3 * kFrame);
  EXPECT_EQ(p.frame, 3u);
  EXPECT_TRUE(p.oneShot);
  EXPECT_TRUE(p.audible);
}

TEST_F(Audio, OverlappingOneShotsBothSoundAndEachEndsWithItsClip) {
  source->PlayOneShot(Tone("diamondCollecting", 0.25f));
  source->PlayOneShot(Tone("collectingHuman", 0.5f));
  EXPECT_TRUE(audio().Sounded("diamondCollecting"));
  EXPECT_TRUE(audio().Sounded("collectingHuman"));
  EXPECT_EQ(audio().voiceCount(), 2);
  Frames(17);  // 16 frames of play: the short one is done
  EXPECT_EQ(audio().voiceCount(), 1);
  EXPECT_TRUE(source->isPlaying());
  // 33 frames in all: the starting frame and the 32 that a 0.5 s clip lasts.
  Frames(16);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(Audio, PlayRestartsTheSourcesOwnClipWhileOneShotsCarryOnAndStopEndsAll) {
  source->clip = Tone("music", 1);
  source->Play();
  source->PlayOneShot(Tone("bellHit", 1));
  Frames(4);
  source->Play();
  // The second Play replaces the music's own voice, leaving it and the bell, while the list of
  // plays grows to three.
  EXPECT_EQ(audio().voiceCount(), 2);
  EXPECT_EQ(audio().plays().size(), 3u);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(audio().voiceCount(), 0);
}

struct TimingCase {
  const char* label;
  float pitch;
  bool loop;
  int framesPlaying;  // -1: still playing after many frames
};

class PlaybackTiming : public Audio, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(PlaybackTiming, AClipPlaysForItsLengthOverThePitch) {
  const TimingCase& c = GetParam();
  source->clip = Tone("run", 0.5f);
  source->pitch = c.pitch;
  source->loop = c.loop;
  Time::timeScale = 0.25f;  // sound keeps real time
  source->Play();
  Frames(1);  // the frame it started in
  int frames = 0;
  // The limit ends the wait for a looping clip, which would never stop by itself.
  while (source->isPlaying() && frames < 200) {
    Frames(1);
    ++frames;
  }
  // 0.5 s is 32 frames at pitch 1 and 16 at pitch 2. If the time scale of 0.25 slowed the sound,
  // the first would take 128, still below the limit.
  EXPECT_EQ(frames, c.framesPlaying < 0 ? 200 : c.framesPlaying) << c.label;
}

INSTANTIATE_TEST_SUITE_P(Pitches, PlaybackTiming,
                         ::testing::Values(TimingCase{"normal", 1, false, 32},
                                           TimingCase{"double speed", 2, false, 16},
                                           TimingCase{"looping", 1, true, -1}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so the
                           // labels with spaces cannot be used; these come out as Pitch1, Pitch2
                           // and Looping1.
                           return std::string(info.param.loop ? "Looping" : "Pitch") +
                                  std::to_string(static_cast<int>(info.param.pitch));
                         });

TEST_F(Audio, TheListenersPauseHoldsEverySound) {
  source->PlayOneShot(Tone("countScore", 0.25f));
  Frames(8);
  AudioListener::pause = true;
  Frames(100);
  EXPECT_TRUE(source->isPlaying());
  AudioListener::pause = false;
  // 8 + 7 = 15 frames heard of the clip's 16; the 100 paused ones do not count. Two more make 17,
  // which ends it.
  Frames(7);
  EXPECT_TRUE(source->isPlaying());
  Frames(2);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(Audio, ADisabledSourceDoesNotPlayAndDeactivatingStopsItsSounds) {
  source->PlayOneShot(Tone("wallBreak", 1));
  go->SetActive(false);
  EXPECT_EQ(audio().voiceCount(), 0);
  LogCapture log;
  source->PlayOneShot(Tone("wallBreak", 1));
  // A play refused by a disabled source is not recorded at all, unlike a muted one.
  EXPECT_EQ(audio().plays().size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "disabled audio source"));
}

TEST_F(Audio, PlayOnAwakePlaysTheClipWhenTheSourceWakes) {
  world.BeginBuild();
  auto* music = GameObject::Create("music")->AddComponent<AudioSource>();
  // Set after the component is added but before EndBuild, where the source wakes and needs its
  // clip.
  music->clip = Tone("theme", 2);
  world.EndBuild();
  EXPECT_TRUE(music->isPlaying());
  ASSERT_EQ(audio().plays().size(), 1u);
  EXPECT_FALSE(audio().plays()[0].oneShot);
}

TEST_F(Audio, AnEmptyOneShotPlaysNothingAndSaysSo) {
  LogCapture log;
  source->PlayOneShot(nullptr);
  EXPECT_TRUE(audio().plays().empty());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "PlayOneShot"));
}

TEST(AudioDeviceNotice, WithoutADeviceTheLogSaysOnceThatTheGameIsSilent) {
  // The notice is given once across worlds, so an earlier test may have used it up; the reset
  // makes it due again.
  TestAccess::ResetAudioDevice();
  LogCapture log;
  for (int run = 0; run < 2; ++run) {
    World world;
    auto* src = GameObject::Create("sfx")->AddComponent<AudioSource>();
    src->PlayOneShot(Tone("levelComplete", 0.1f));
    src->PlayOneShot(Tone("levelFail", 0.1f));
    world.Frame(kFrame);
    // Being without a device does not change the bookkeeping: each world still records its sounds
    // as heard.
    EXPECT_TRUE(world.Get<AudioSystem>().Sounded("levelFail"));
  }
  EXPECT_EQ(log.Count("runs silently"), 1u);
  EXPECT_FALSE(AudioSystem::deviceOpen());
}

TEST(AudioClip, LengthAndSamplesFollowRateAndChannels) {
  AudioClip stereo("confettinBlast", 8000, 2, std::vector<float>(8000, 2.0f));  // 4000 frames
  EXPECT_EQ(stereo.samples(), 4000);
  // 8000 values over two channels are 4000 frames, and at 8000 Hz they last 0.5 s.
  EXPECT_FLOAT_EQ(stereo.length(), 0.5f);
  EXPECT_EQ(stereo.data()[0], 32767);  // clipped to full scale

  LogCapture log;
  // Three values cannot be shared evenly between two channels. The clip is left empty with an
  // error, not cut down to one whole frame.
  AudioClip odd("bad", 8000, 2, std::vector<int16_t>(3));
  EXPECT_EQ(odd.samples(), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'bad' is not playable"));
}

}  // namespace
