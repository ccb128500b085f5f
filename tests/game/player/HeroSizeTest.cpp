// The hero's size through runs of real level scenes: partners of its colour and of another, the
// colour power-up's small gains and brick walls. Whatever the sequence, the size never reaches zero
// or below (a mirrored hero and hammer): a loss stops at the last whole step that keeps it positive,
// while growth past the cap goes on as designed.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "game/ui/HammerSkin.h"
#include "tests/game/finale/FinaleLevel.h"

namespace finale_test {
namespace {

struct SizeCase {
  const char* name;
  float step;          // the level's size step
  int toObtainPowerUp;  // gains that fill the power-up; while it runs every partner gains 0.03
  // 'g' a partner of the hero's colour, 'l' one of another colour, 'w' a brick wall, '|' a stretch
  // long enough for a running power-up to end.
  const char* sequence;
  float expected;  // the size at the end
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name << " " << c.sequence; }

constexpr float kPartnerGap = 3;
constexpr float kPowerUpRunsOut = 300;  // more than 5 s at the power-up's speed

LevelData SequenceLevel(const SizeCase& c) {
  LevelData level = FinaleLevelData(FinaleKind::Tester, 0);
  level.tuning.increaseRate = c.step;
  level.tuning.toObtainPowerUp = c.toObtainPowerUp;
  float z = 20;
  for (const char* p = c.sequence; *p; ++p) {
    switch (*p) {
      case 'g':
      case 'l': {
        PartnerData& partner = level.partners.emplace_back();
        partner.color = *p == 'g' ? HammerColor::PINK : HammerColor::BLUE;
        partner.z = z;
        z += kPartnerGap;
        break;
      }
      case 'w': {
        BrickWallData& wall = level.brickWalls.emplace_back();
        wall.z = z + 2;
        wall.columns = 10;
        wall.rows = 2;
        z += 12;
        break;
      }
      case '|':
        z += kPowerUpRunsOut;
        break;
    }
  }
  level.finale->z = z + 30;
  level.track.length = z + 80;
  level.track.segments = {{SegmentKind::Flat, 0, level.track.length, 0, 0, -1}};
  return level;
}

class HeroSize : public FinaleLevel, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(HeroSize, NeverReachesZeroWhateverTheSequence) {
  const SizeCase& c = GetParam();
  const LevelData level = SequenceLevel(c);
  Load(level);
  TapToStart();
  PlayerManager* hero = Hero();
  float smallest = hero->mySize.x;
  // Down the track to the stop point, looking at every frame.
  const bool arrived = RunUntil(
      [&] {
        const Vector3 s = hero->mySize;
        smallest = std::min({smallest, s.x, s.y, s.z});
        EXPECT_GT(hero->HammerHand->transform()->localScale().x, 0) << "at z " << HeroZ();
        return HeroZ() >= level.finale->z - 1 || hero->myPAS == PAS::Dead;
      },
      60 * 60);
  ASSERT_TRUE(arrived);
  ASSERT_NE(hero->myPAS, PAS::Dead);
  EXPECT_GT(smallest, 0);
  EXPECT_NEAR(hero->mySize.x, c.expected, 1e-4f);
  EXPECT_EQ(hero->mySize.x, hero->mySize.y);
  EXPECT_EQ(hero->mySize.x, hero->mySize.z);
  EXPECT_NEAR(hero->HammerHand->transform()->localScale().x, c.expected, 1e-4f);
  EXPECT_NEAR(hero->totalGainedHealth, glm::length(hero->mySize) * hero->mulRate, 1e-4f);
}

// The gain that fills the power-up's bar still takes a full step; the ones after it take 0.03 until
// the power-up runs out.
INSTANTIATE_TEST_SUITE_P(
    Sequences, HeroSize,
    ::testing::Values(
        // Two gains fill the bar and a power-up gain leaves 1.28, off the grid: ten losses reach
        // 0.03; the next three would turn the hero inside out and change nothing.
        SizeCase{"PowerUpGainThenThirteenLosses", 0.125f, 2, "ggg|lllllllllllll", 1.28f - 10 * 0.125f},
        // On the grid the minimum stops the losses, as before.
        SizeCase{"OnTheGridLossesStopAtTheMinimum", 0.125f, 100, "ggllll", 1.0f},
        // A brick wall's ten steps are all taken while the size stays positive, below the minimum.
        SizeCase{"AWallBelowTheMinimum", 0.125f, 2, "gggggggggg|w", 1.25f + 8 * 0.03f - 10 * 0.125f},
        // The same wall at a step of 0.2 would go below zero: eight steps keep it positive.
        SizeCase{"AWallThatWouldCrossZero", 0.2f, 2, "gggggggggg|w", 1.4f + 8 * 0.03f - 8 * 0.2f},
        // Off the grid, growth goes past the cap of 3 and stays there.
        SizeCase{"GrowthPastTheCapStays", 0.5f, 2, "ggg|gg|", 2.03f + 2 * 0.5f}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace finale_test
