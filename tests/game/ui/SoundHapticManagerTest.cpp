/*
 * Checks which clip each sound call plays, how muting and missing data are handled, and what a
 * vibration request looks like per platform. A table ties each operation to the field it should
 * read, and the fixture fills that field with a clip of the same name, so the play log of the
 * AudioSystem reveals any mix-up. Plays are logged even when muted, so the tests clear the log or
 * look at audibility where earlier calls would count. The manager, saved data, preferences,
 * platform and vibration history are process-wide and are reset around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Objects.h"
#include "engine/platform/Application.h"
#include "engine/platform/LogCapture.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/SavedData.h"
#include "game/ui/SoundHapticManager.h"
#include "sdk/vibration/Vibration.h"
#include "tests/support/TestAccess.h"

using namespace engine;

namespace {

using ClipField = std::shared_ptr<AudioClip> SoundHapticManager::*;

// One row per sound operation: the name shown on failure, the call, the field to fill, and the
// clip name expected in the play log.
struct Effect {
  const char* operation;
  void (*play)(SoundHapticManager&);  // not a member pointer: GCC 12 miscompiles those calls under ASan+UBSan
  ClipField field;
  const char* clipName;
};

// Each field gets a clip of its own name, so an operation that plays the wrong field shows.
// clang-format off
#define EFFECT(operation, field) \
  Effect{#operation, [](SoundHapticManager& m) { m.operation(); }, &SoundHapticManager::field, #field}
// clang-format on
const Effect kEffects[] = {
    EFFECT(PlayLevelCompleteSound, levelComplete),
    EFFECT(PlayLevelFailSound, levelFail),
    EFFECT(PlayConfettiBlastSound, confettinBlast),
    EFFECT(PlayPunchingSound, punching),
    EFFECT(PlayKickingSound, kicking),
    EFFECT(PlayDiamondCollectingSound, diamondCollecting),
    EFFECT(PlayCollectingHumanSound, collectingHuman),
    EFFECT(PlayPowerUpSound, powerUp),
    EFFECT(PlayPowerDownSound, powerDown),
    EFFECT(PlayColorChangeSound, colorChange),
    EFFECT(PlayPowerIncreaseSound, powerIncrease),
    EFFECT(PlayBellHit, bellHit),
    EFFECT(PlayWallBreak, wallBreak),
    EFFECT(PlayButtonHit, buttonHit),
    EFFECT(CountScore, countScore),
    EFFECT(FootStep, footStep),
};
#undef EFFECT

// The position is the grade passed to PlayFinishBar. The texts merely label the test's own clips,
// so their order matters and their spelling does not.
const char* const kGrades[] = {"Perfect", "Greate", "Bad"};

// A quarter second of a quiet tone at 8 kHz: long enough to still sound a few frames later.
std::shared_ptr<AudioClip> Clip(const std::string& name) {
  // 2000 samples at 8000 per second last 0.25 s, about 15 frames, well beyond the 6 frames the
  // overlap test runs.
  return std::make_shared<AudioClip>(name, 8000, 1, std::vector<int16_t>(2000, 1000));
}

class SoundEffects : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed assertion in SetUp keeps the test body from running, so nothing is played on a real
    // device.
    ASSERT_FALSE(AudioSystem::deviceEnabled()) << "tests must never open a sound device";
    Log::SetQuiet(true);
    PlayerPrefs::Use(nullptr);
    // Cleared before the build, so that an instance left by an earlier test cannot stand in for
    // the manager made below.
    SoundHapticManager::instance = nullptr;
    SavedData::instance = nullptr;
    sdk::Vibration::ClearHistory();
    world.BeginBuild();
    services = GameObject::Create("services");
    source = services->AddComponent<AudioSource>();
    // Plays should come from the manager's calls alone, not from the source starting by itself.
    source->playOnAwake = false;
    manager = services->AddComponent<SoundHapticManager>();
    // The member pointer writes straight into the field named by the row, for example bellHit
    // receives the clip "bellHit".
    for (const Effect& e : kEffects) manager->*e.field = Clip(e.clipName);
    for (const char* grade : kGrades) manager->m_ClipLevel.push_back(Clip(grade));
    world.EndBuild();
  }
  void TearDown() override {
    // The vibration test ends on the iPhone platform, which would otherwise carry over to later
    // tests.
    TestAccess::SetPlatform(RuntimePlatform::LinuxPlayer);
    SoundHapticManager::instance = nullptr;
    SavedData::instance = nullptr;
    PlayerPrefs::Use(nullptr);
    sdk::Vibration::ClearHistory();
    Log::SetQuiet(false);
  }
  // Makes 19 calls: the 16 rows of the table and the three grades.
  void PlayEverything() {
    for (const Effect& e : kEffects) e.play(*manager);
    for (int grade = 0; grade < 3; ++grade) manager->PlayFinishBar(grade);
  }
  AudioSystem& audio() { return world.Get<AudioSystem>(); }

  World world;
  GameObject* services = nullptr;
  AudioSource* source = nullptr;
  SoundHapticManager* manager = nullptr;
};

TEST_F(SoundEffects, EachOperationPlaysItsOwnClipOnceAsAOneShotOnTheOneSource) {
  EXPECT_EQ(SoundHapticManager::instance.get(), manager);
  EXPECT_EQ(manager->audioSource.get(), source);  // left unset, so taken from its object
  for (const Effect& e : kEffects) {
    SCOPED_TRACE(e.operation);
    // With the log emptied per row, the single entry found afterwards must belong to this
    // operation.
    audio().ClearPlays();
    e.play(*manager);
    ASSERT_EQ(audio().plays().size(), 1u);
    const AudioPlay& p = audio().plays()[0];
    EXPECT_EQ(p.clipName, e.clipName);
    EXPECT_EQ(p.sourceName, "services");
    EXPECT_TRUE(p.oneShot);
    EXPECT_TRUE(p.audible);
  }
  audio().ClearPlays();
  // PlaySound takes a clip that is in none of the manager's fields.
  manager->PlaySound(Clip("anything"));
  ASSERT_EQ(audio().plays().size(), 1u);
  EXPECT_EQ(audio().plays()[0].clipName, "anything");
  EXPECT_TRUE(audio().plays()[0].oneShot);
}

TEST_F(SoundEffects, TheFinishBarPlaysTheJingleOfItsGradeOnly) {
  for (int grade = 0; grade < 3; ++grade) {
    audio().ClearPlays();
    manager->PlayFinishBar(grade);
    ASSERT_EQ(audio().plays().size(), 1u);
    EXPECT_EQ(audio().plays()[0].clipName, kGrades[grade]);
  }
  audio().ClearPlays();
  LogCapture log;
  // The values just outside 0 to 2 must neither index the clip list nor play; each logs one
  // warning.
  for (int grade : {-1, 3}) manager->PlayFinishBar(grade);
  EXPECT_TRUE(audio().plays().empty());
  EXPECT_EQ(log.Count(LogLevel::Warning, "PlayFinishBar"), 2u);
}

TEST_F(SoundEffects, EffectsOfTheSameMomentOverlapRatherThanCutEachOtherOff) {
  manager->PlayDiamondCollectingSound();
  manager->PlayCollectingHumanSound();
  manager->PlayDiamondCollectingSound();
  EXPECT_EQ(audio().CountSounded("diamondCollecting"), 2u);
  EXPECT_EQ(audio().CountSounded("collectingHuman"), 1u);
  for (int i = 0; i < 6; ++i) world.Frame(1.0 / 60.0);  // 0.1 s: all three are still sounding
  // Two diamond sounds and one human sound make three voices, so a repeated clip does not restart
  // the one already playing.
  EXPECT_EQ(audio().voiceCount(), 3);
}

TEST_F(SoundEffects, AudioOffSilencesEveryEffectAndAudioOnTheVeryNextOne) {
  manager->Audio_Off();
  EXPECT_TRUE(source->mute);
  PlayEverything();
  EXPECT_EQ(audio().plays().size(), std::size(kEffects) + 3);                        // called all the same...
  for (const AudioPlay& p : audio().plays()) EXPECT_FALSE(p.audible) << p.clipName;  // ...but silent

  manager->Audio_On();
  manager->PlayDiamondCollectingSound();  // same frame: no update needed in between
  // The muted round above also played this clip, yet the count is 1: CountSounded leaves silent
  // plays out.
  EXPECT_EQ(audio().CountSounded("diamondCollecting"), 1u);
  manager->Audio_On();  // idempotent, as the menu calls it at every start
  manager->PlayBellHit();
  EXPECT_EQ(audio().CountSounded("bellHit"), 1u);
}

TEST_F(SoundEffects, TheMuteSetInTheMenuHoldsInTheNextLevel) {
  world.SetBuildList({{"menu", [] {}}, {"1", [] { GameObject::Create("level"); }}});
  // Without this the load would destroy the services object, and with it the muted source and the
  // manager that the test still points to.
  DontDestroyOnLoad(services);
  manager->Audio_Off();
  world.LoadScene("1");
  world.Frame(1.0 / 60.0);
  ASSERT_EQ(world.activeSceneName(), "1");
  ASSERT_EQ(SoundHapticManager::instance.get(), manager);
  SoundHapticManager::instance->PlayWallBreak();
  EXPECT_FALSE(audio().Sounded("wallBreak"));
  SoundHapticManager::instance->Audio_On();
  SoundHapticManager::instance->PlayWallBreak();
  EXPECT_TRUE(audio().Sounded("wallBreak"));
}

TEST_F(SoundEffects, AnEmptyClipOrAMissingSourcePlaysNothingQuietly) {
  LogCapture log;
  manager->powerDown = nullptr;
  manager->PlayPowerDownSound();
  manager->PlaySound(nullptr);
  // Grade 1 is in range but has no clip, which stays quiet, unlike the out-of-range grades that
  // log a warning.
  manager->m_ClipLevel[1] = nullptr;
  manager->PlayFinishBar(1);
  EXPECT_TRUE(audio().plays().empty());
  EXPECT_EQ(log.Count(LogLevel::Warning, ""), 0u);  // scene data left empty is not a fault

  manager->PlayKickingSound();  // the other fields are untouched
  EXPECT_TRUE(audio().Sounded("kicking"));

  // Muting and unmuting reach for the source as well, so they too must cope with its absence.
  manager->audioSource = nullptr;
  audio().ClearPlays();
  PlayEverything();
  manager->Audio_Off();
  manager->Audio_On();
  EXPECT_TRUE(audio().plays().empty());
}

TEST_F(SoundEffects, VibrateIsAShortTapThatTheHapticSwitchTurnsOff) {
  using Kind = sdk::Vibration::Kind;
  // In rows with no requests, kind and milliseconds are fillers: the loop moves on before
  // comparing them.
  struct Case {
    RuntimePlatform platform;
    std::string hapticState;
    size_t requests;
    Kind kind;
    int64_t milliseconds;
  };
  const Case cases[] = {
      {RuntimePlatform::Android, "On", 1, Kind::Duration, 50},
      {RuntimePlatform::IPhonePlayer, "On", 1, Kind::Pop, 0},
      {RuntimePlatform::LinuxPlayer, "On", 0, Kind::Duration, 0},
      {RuntimePlatform::Android, "Off", 0, Kind::Duration, 0},
      {RuntimePlatform::IPhonePlayer, "Off", 0, Kind::Duration, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hapticState + " on platform " + std::to_string(static_cast<int>(c.platform)));
    TestAccess::SetPlatform(c.platform);
    // The switch is written to the preferences alone and the manager is not told, so Vibrate has
    // to go by the stored value when called.
    PlayerPrefs::SetString("HapticState", c.hapticState);
    sdk::Vibration::ClearHistory();
    manager->Vibrate();
    const auto& history = sdk::Vibration::History();
    // Must stop the test on a mismatch, because the lines below read the first entry.
    ASSERT_EQ(history.size(), c.requests);
    if (c.requests == 0) continue;
    EXPECT_EQ(history[0].kind, c.kind);
    EXPECT_EQ(history[0].milliseconds, c.milliseconds);
    EXPECT_TRUE(history[0].felt);
  }
}

}  // namespace
