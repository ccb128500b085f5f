/*
 * Measures the samples of the game's sound clips to check that each one is audible, ends quietly,
 * differs from the others and has the character its moment needs. Rms gives loudness and Pitch a
 * rough frequency over a range of samples, and comparing ranges of one clip shows whether it
 * rises, falls or rings on. Get returns the shared clip and Make a fresh one; the last test checks
 * that Fill hands the shared clips to the manager's fields.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "game/art/SoundClips.h"
#include "game/ui/SoundHapticManager.h"

using engine::AudioClip;

namespace {

// The pointer returned by Get is gone when this returns, so the reference relies on SoundClips
// keeping the shared clip alive. The name must be a known one, because Get gives null for others.
const std::vector<int16_t>& Samples(const std::string& name) { return SoundClips::Get(name)->data(); }

// Root mean square over from up to but not including to, scaled so that a constant full-scale
// signal gives 1. The range must not be empty, as the sum is divided by its length.
double Rms(const std::vector<int16_t>& d, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(d[i]) * d[i];
  return std::sqrt(sum / static_cast<double>(to - from)) / 32767;
}

// Pitch by counting swings across a band around zero, in cycles per second; the band keeps the
// rounding noise of quiet tails from counting as a high pitch.
double Pitch(const std::vector<int16_t>& d, size_t from, size_t to) {
  constexpr int kBand = 300;
  int swings = 0, side = 0;
  for (size_t i = from; i < to; ++i) {
    // A sample inside the band counts as no side and leaves the last side in place. The run 500,
    // 100, -500, -100, 400 therefore has two swings, not more.
    const int s = d[i] > kBand ? 1 : d[i] < -kBand ? -1 : 0;
    if (s != 0 && s != side) {
      // The first side reached is only a starting point, not a swing.
      if (side != 0) ++swings;
      side = s;
    }
  }
  // Two swings make one cycle. At 44100 samples a second, 88 swings in 4410 samples are 44 cycles
  // in a tenth of a second, so 440.
  return swings * 44100.0 / 2 / static_cast<double>(to - from);
}

TEST(SoundClips, EveryClipOfTheManagerIsMadeUnderItsFieldName) {
  EXPECT_EQ(SoundClips::Names(),
            (std::vector<std::string>{"levelComplete", "levelFail", "confettinBlast", "punching", "kicking",
                                      "diamondCollecting", "collectingHuman", "powerUp", "powerDown",
                                      "colorChange", "powerIncrease", "bellHit", "wallBreak", "buttonHit",
                                      "countScore", "footStep", "Perfect", "Greate", "Bad"}));
  // Lookup is by exact spelling, and the list has "Greate". An unknown name gives null from both
  // calls instead of an empty clip.
  EXPECT_EQ(SoundClips::Get("Great"), nullptr);
  EXPECT_EQ(SoundClips::Make("Great"), nullptr);
}

TEST(SoundClips, EachIsAShortAudibleMonoSoundThatNeverClipsNorClicks) {
  for (const std::string& name : SoundClips::Names()) {
    SCOPED_TRACE(name);
    std::shared_ptr<AudioClip> clip = SoundClips::Get(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), name);
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_GE(clip->length(), 0.05f);
    EXPECT_LE(clip->length(), 1.2f);
    const std::vector<int16_t>& d = clip->data();
    ASSERT_FALSE(d.empty());
    int peak = 0;
    // Taken as int, a sample of -32768 has magnitude 32768, which 16 bits cannot hold, so it is
    // caught as full scale too.
    for (int16_t s : d) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_LT(peak, 32767) << "reaches full scale";
    EXPECT_GT(peak, 32767 / 3) << "too quiet to hear over the game";
    // The peak alone could come from a single spike in silence; this asks for loudness over the
    // whole clip.
    EXPECT_GT(Rms(d, 0, d.size()), 0.05);
    // Faded at both ends: the first and last samples are at rest.
    EXPECT_LT(std::abs(d.front()), 100);
    EXPECT_LT(std::abs(d.back()), 100);
  }
}

TEST(SoundClips, MakingAClipAgainGivesTheSameSamplesAndTheSharedOneIsMadeOnce) {
  for (const std::string& name : SoundClips::Names()) {
    std::shared_ptr<AudioClip> fresh = SoundClips::Make(name);
    ASSERT_NE(fresh, nullptr) << name;
    // A different object but equal samples: making a clip must be repeatable, so any noise in it
    // has to come out the same each time.
    EXPECT_NE(fresh, SoundClips::Get(name)) << name;
    EXPECT_EQ(fresh->data(), Samples(name)) << name;
    EXPECT_EQ(SoundClips::Get(name), SoundClips::Get(name)) << name;
  }
}

// Each pair is compared once, sample by sample, so this catches identical clips but not ones that
// merely sound alike.
TEST(SoundClips, NoTwoMomentsShareASound) {
  const auto& names = SoundClips::Names();
  for (size_t a = 0; a < names.size(); ++a)
    for (size_t b = a + 1; b < names.size(); ++b)
      EXPECT_NE(Samples(names[a]), Samples(names[b])) << names[a] << " and " << names[b];
}

TEST(SoundClips, EachSoundFitsItsMoment) {
  // Pitch of the first and second half of a clip. The factor 1.1 below asks for a change of at
  // least a tenth, so measuring noise does not pass as a rise or fall.
  auto halves = [](const std::string& name) {
    const auto& d = Samples(name);
    return std::pair{Pitch(d, 0, d.size() / 2), Pitch(d, d.size() / 2, d.size())};
  };
  for (const char* rising : {"levelComplete", "powerUp", "colorChange"}) {
    auto [first, second] = halves(rising);
    EXPECT_GT(second, first * 1.1) << rising << " should rise";
  }
  for (const char* falling : {"levelFail", "powerDown", "Bad"}) {
    auto [first, second] = halves(falling);
    EXPECT_LT(second * 1.1, first) << falling << " should fall";
  }
  for (const char* low : {"punching", "kicking", "footStep", "Bad"}) {
    const auto& d = Samples(low);
    EXPECT_LT(Pitch(d, 0, d.size()), 250) << low << " should be a low sound";
  }
  for (const char* bright : {"diamondCollecting", "confettinBlast", "wallBreak"}) {
    const auto& d = Samples(bright);
    EXPECT_GT(Pitch(d, 0, d.size()), 1000) << bright << " should be a bright or noisy sound";
  }
  // The bell keeps ringing where the button's clank has died away.
  auto ringing = [](const std::string& name) {
    const auto& d = Samples(name);
    // Loudness of the last quarter relative to the first, so the clip's overall volume cancels
    // out. A sound falling from 0.4 to 0.1 gives 0.25.
    return Rms(d, d.size() * 3 / 4, d.size()) / Rms(d, 0, d.size() / 4);
  };
  EXPECT_GE(SoundClips::Get("bellHit")->length(), 1.0f);
  EXPECT_GT(ringing("bellHit"), 0.25);
  EXPECT_LT(ringing("buttonHit"), 0.1);
  // The shorter grade jingle is shorter.
  EXPECT_LT(SoundClips::Get("Greate")->length(), SoundClips::Get("Perfect")->length());
}

TEST(SoundClips, FillGivesEveryFieldOfTheManagerItsSharedClip) {
  engine::World world;
  using Field = std::shared_ptr<AudioClip> SoundHapticManager::*;
  // Pointers to members let one loop read the same field from both managers.
  const std::pair<Field, const char*> fields[] = {
      {&SoundHapticManager::levelComplete, "levelComplete"},
      {&SoundHapticManager::levelFail, "levelFail"},
      {&SoundHapticManager::confettinBlast, "confettinBlast"},
      {&SoundHapticManager::punching, "punching"},
      {&SoundHapticManager::kicking, "kicking"},
      {&SoundHapticManager::diamondCollecting, "diamondCollecting"},
      {&SoundHapticManager::collectingHuman, "collectingHuman"},
      {&SoundHapticManager::powerUp, "powerUp"},
      {&SoundHapticManager::powerDown, "powerDown"},
      {&SoundHapticManager::colorChange, "colorChange"},
      {&SoundHapticManager::powerIncrease, "powerIncrease"},
      {&SoundHapticManager::bellHit, "bellHit"},
      {&SoundHapticManager::wallBreak, "wallBreak"},
      {&SoundHapticManager::buttonHit, "buttonHit"},
      {&SoundHapticManager::countScore, "countScore"},
      {&SoundHapticManager::footStep, "footStep"},
  };
  // Two managers are filled so that the pointers can be compared: equal ones prove that Fill hands
  // out shared clips and does not make new ones.
  auto* first = engine::GameObject::Create("services")->AddComponent<SoundHapticManager>();
  auto* second = engine::GameObject::Create("twin")->AddComponent<SoundHapticManager>();
  SoundClips::Fill(*first);
  SoundClips::Fill(*second);
  for (const auto& [field, name] : fields) {
    ASSERT_NE(first->*field, nullptr) << name;
    EXPECT_EQ((first->*field)->name(), name);
    EXPECT_EQ(first->*field, second->*field) << name << " was made twice";
  }
  // The grade clips are found by position, so their order matters as much as their names.
  ASSERT_EQ(first->m_ClipLevel.size(), 3u);
  EXPECT_EQ(first->m_ClipLevel[0]->name(), "Perfect");
  EXPECT_EQ(first->m_ClipLevel[1]->name(), "Greate");
  EXPECT_EQ(first->m_ClipLevel[2]->name(), "Bad");
  EXPECT_EQ(first->m_ClipLevel, second->m_ClipLevel);
  // The static outlives this test's world, so it is cleared to keep a pointer to these components
  // from reaching later tests.
  SoundHapticManager::instance = nullptr;
}

}  // namespace
