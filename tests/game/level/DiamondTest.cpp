#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/GameMaster.h"
#include "game/level/Diamond.h"
#include "game/player/PlayerManager.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

// The power-up's magnet: gems within 10 units fly to the hero at up to 100 units a second.
class Magnet : public WorldFixture {
 protected:
  void SetUp() override {
    PlayerPrefs::Use(nullptr);
    gm = GameObject::Create("GameMaster")->AddComponent<GameMaster>();
    hero = GameObject::Create("Player")->AddComponent<PlayerManager>();
    Frames(1);
  }
  Diamond* Gem(float distance) {
    auto* gem = GameObject::Create("gem")->AddComponent<Diamond>();
    gem->transform()->SetPosition({0, 0, distance});
    return gem;
  }
  GameMaster* gm = nullptr;
  PlayerManager* hero = nullptr;
};

TEST_F(Magnet, NearGemsFlyOnlyWhileTheBonusIsExactlyOneAndAHalf) {
  Diamond* near = Gem(9.9f);
  Diamond* far = Gem(10.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(near->transform()->position().z, 9.9f);  // no bonus, no flight
  gm->m_SpeedBonus = 1.5f;
  Frames(1);
  EXPECT_NEAR(near->transform()->position().z, 9.9f - 100.0f / 60.0f, 1e-4f);
  EXPECT_FLOAT_EQ(far->transform()->position().z, 10.0f);
  gm->m_SpeedBonus = 1.0f;  // the power-up ends: a gem in flight stops where it is
  float z = near->transform()->position().z;
  Frames(3);
  EXPECT_FLOAT_EQ(near->transform()->position().z, z);
  gm->m_SpeedBonus = 1.5f;
  Frames(12);
  EXPECT_EQ(near->transform()->position(), hero->transform()->position());  // never overshoots
}

}  // namespace
