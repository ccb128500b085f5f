// The boss finale played through under scripted input: the hero's arrival, the one-finger fight,
// the boss's rhythm, the win with the multiplier cubes and the rag doll's flight, and the loss.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/VirtualCamera.h"
#include "game/scenes/LevelScenes.h"
#include "game/core/InGame.h"
#include "game/finale/Boss.h"
#include "game/finale/BossFight.h"
#include "game/finale/PointCube.h"
#include "game/finale/PointsGrade.h"
#include "game/player/CameraFollow.h"
#include "game/player/LockCameraX.h"
#include "game/ui/UIManager.h"
#include "tests/game/finale/FinaleLevel.h"
#include "tests/support/ExpectNear.h"

namespace finale_test {
namespace {

class BossPlay : public FinaleLevel {
 protected:
  Boss* TheBoss() const { return Boss::instance.get(); }
  BossFight* Fight() const { return BossFight::instance.get(); }
  PointsGrade* Grade() const { return PointsGrade::instance.get(); }

  void RunToTheBoss(int partners) {
    Load(FinaleLevelData(FinaleKind::Boss, partners));
    bossZ = TheBoss()->transform()->position().z;
    TapToStart();
    ASSERT_TRUE(RunUntil([&] { return Fight()->arrived(); }, 900));
  }
  // A steady tapper: one tap every `every` frames until `done`, at most `limit` frames.
  bool TapUntil(const std::function<bool()>& done, int every, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (i % every == 0) Tap();
      world.Frame(kFrame);
      if (done()) return true;
    }
    return false;
  }
  float bossZ = 0;
};

TEST_F(BossPlay, ASteadyTapperWinsAndKicksTheBodyToTheKickLevelsCube) {
  RunToTheBoss(4);
  PlayerManager* hero = Hero();
  // The arrival: the boss steps up to the small hero, the HUD fights, the fight camera takes over.
  EXPECT_FLOAT_EQ(TheBoss()->transform()->position().z, bossZ - 1);
  EXPECT_FLOAT_EQ(hero->damageRate, 0.5f);
  ExpectNear(CameraFollow::instance->stationaryObj->eulerAngles(), {15, 360 - 73, 0}, 1e-3f);
  EXPECT_TRUE(InGame::instance->fightingPanel->activeSelf());
  EXPECT_TRUE(Controller()->punchNow);
  EXPECT_EQ(hero->myPCS, PCS::None);
  EXPECT_EQ(hero->myPAS, PAS::ToAttack);
  Frames(2);
  CameraBrain* brain = CameraFollow::instance->GetComponent<CameraBrain>();
  ASSERT_NE(brain, nullptr);
  ASSERT_NE(brain->ActiveVirtualCamera(), nullptr);
  EXPECT_NE(brain->ActiveVirtualCamera()->GetComponent<LockCameraX>(), nullptr);
  EXPECT_FLOAT_EQ(CameraFollow::instance->transform()->position().x,
                  brain->ActiveVirtualCamera()->GetComponent<LockCameraX>()->m_XPosition);

  // Ten cubes, X1.0 to X2.8, built hidden.
  ASSERT_EQ(Grade()->allCubes.size(), 10u);
  for (const auto& cube : Grade()->allCubes) EXPECT_FALSE(cube->gameObject()->activeSelf());

  const float health = TheBoss()->myHealth;
  const float heroHealth = hero->myHealth;
  std::vector<int> punchCounts;
  int seen = 0;
  ASSERT_TRUE(TapUntil(
      [&] {
        if (Fight()->blowsLanded() > seen) {
          seen = Fight()->blowsLanded();
          punchCounts.push_back(Controller()->PunchesCount);
        }
        return TheBoss()->myHealth <= 0;
      },
      12, 20 * 60));
  EXPECT_EQ(Fight()->blowsLanded(), static_cast<int>(std::ceil(health / TheBoss()->damageRate)));
  ASSERT_GE(punchCounts.size(), 3u);
  EXPECT_EQ(punchCounts[0], 1);  // left punch
  EXPECT_EQ(punchCounts[1], 0);  // right punch
  EXPECT_EQ(punchCounts[2], 2);  // kick
  EXPECT_GT(hero->myHealth, 0);
  EXPECT_LE(hero->myHealth, heroHealth);
  EXPECT_EQ(TheBoss()->currentAnimationState, Boss::AnimationState::Dead);
  EXPECT_EQ(hero->myPAS, PAS::Win);

  // The row appears with its labels; the hero's finishing kick turns the boss into a rag doll.
  Frames(2);
  for (size_t i = 0; i < Grade()->allCubes.size(); ++i) {
    PointCube* cube = Grade()->allCubes[i].get();
    EXPECT_TRUE(cube->gameObject()->activeSelf());
    EXPECT_EQ(cube->mulX->text, "X" + std::to_string(i / 5 + 1) + "." + std::to_string(2 * (i % 5)));
  }
  EXPECT_TRUE(Grade()->wall->activeSelf());
  EXPECT_TRUE(Grade()->wallCover->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return TheBoss()->myActionState == Boss::ActionState::RagDoll; }, 120));
  EXPECT_TRUE(TheBoss()->ragDoll->activeSelf());
  EXPECT_FALSE(TheBoss()->boss->activeSelf());
  EXPECT_TRUE(TheBoss()->ragDollRB->isKinematic());

  // The body flies along the row and stops in the third cube, X1.4, the default kick level's.
  Frames(8 * 60);
  PointCube* stop = Grade()->allCubes[2].get();
  EXPECT_EQ(Grade()->lastCubeBossHit.get(), stop);
  EXPECT_EQ(stop->mulX->text, "X1.4");
  EXPECT_FALSE(TheBoss()->ragDoll->GetComponent<BoxCollider>()->enabled());
  EXPECT_NEAR(TheBoss()->transform()->position().z, stop->transform()->position().z, 1.0f);
  for (size_t i = 0; i < Grade()->allCubes.size(); ++i) {
    PointCube* cube = Grade()->allCubes[i].get();
    EXPECT_EQ(cube->mat->color(), i <= 2 ? cube->changeColor : cube->myColor) << i;
  }
  EXPECT_GT(hero->myHealth, 0);
  EXPECT_EQ(hero->myPAS, PAS::Win);
  EXPECT_FALSE(log.Contains("Boss fight lost"));
}

TEST_F(BossPlay, AHeroThatDoesNotFightBackIsPunchedLeftRightAndKickedDown) {
  RunToTheBoss(0);
  PlayerManager* hero = Hero();
  std::vector<Boss::AnimationState> attacks;
  Boss::AnimationState last = TheBoss()->currentAnimationState;
  ASSERT_TRUE(RunUntil(
      [&] {
        const Boss::AnimationState now = TheBoss()->currentAnimationState;
        if (now != last) attacks.push_back(now);
        last = now;
        return hero->myPAS == PAS::Dead;
      },
      40 * 60));
  // A hero of size 1 (health √3, 0.5 a blow) takes three punches, then the kick.
  const std::vector<Boss::AnimationState> expected = {
      Boss::AnimationState::Attack_Left, Boss::AnimationState::Attack_right,
      Boss::AnimationState::Attack_Left, Boss::AnimationState::Attack_Kick};
  EXPECT_EQ(attacks, expected);
  EXPECT_EQ(TheBoss()->count, 4);
  Frames(2);
  EXPECT_FALSE(Fight()->fighting());
  EXPECT_TRUE(log.Contains("Boss fight lost"));
  EXPECT_EQ(TheBoss()->currentAnimationState, Boss::AnimationState::Win);
  for (const auto& cube : Grade()->allCubes) EXPECT_FALSE(cube->gameObject()->activeSelf());
  EXPECT_GT(TheBoss()->myHealth, 0);
}

TEST_F(BossPlay, ATapMidBlowIsIgnoredAndTheBossesTurnWaitsForTheHerosGuard) {
  RunToTheBoss(0);
  Frames(1);
  EXPECT_TRUE(TheBoss()->punchNow);  // the guard is open
  Tap();
  Frames(2);
  ASSERT_TRUE(Fight()->blowInFlight());
  EXPECT_EQ(Hero()->myPAS, PAS::Attack_Left);
  EXPECT_FALSE(TheBoss()->punchNow);  // no turn for the boss while the hero's blow is in flight
  Tap();                              // too soon: the left punch has not landed yet
  ASSERT_TRUE(RunUntil([&] { return !Fight()->blowInFlight(); }, 60));
  EXPECT_EQ(Fight()->blowsLanded(), 1);
  EXPECT_EQ(TheBoss()->currentAnimationState, Boss::AnimationState::Hurt);
  Frames(60);
  EXPECT_EQ(Fight()->blowsLanded(), 1);
  EXPECT_EQ(Hero()->myPAS, PAS::Attack_Left);
  EXPECT_TRUE(TheBoss()->punchNow);
  Tap();
  Frames(2);
  EXPECT_EQ(Hero()->myPAS, PAS::Attack_right);  // the next tap throws the next blow
}

TEST_F(BossPlay, AKickLevelBeyondTheRowLandsOnTheLastCube) {
  PlayerPrefs::SetInt("KickPower", 25);
  PlayerPrefs::SetInt("MultXPower", 1);
  RunToTheBoss(2);
  ASSERT_EQ(Grade()->allCubes.size(), 5u);
  EXPECT_EQ(Grade()->StopIndex(), 4);
  ASSERT_TRUE(TapUntil([&] { return TheBoss()->myActionState == Boss::ActionState::RagDoll; }, 10, 30 * 60));
  Frames(10 * 60);
  PointCube* last = Grade()->allCubes.back().get();
  EXPECT_EQ(Grade()->lastCubeBossHit.get(), last);
  EXPECT_EQ(last->mulX->text, "X1.8");
  EXPECT_FALSE(TheBoss()->ragDoll->GetComponent<BoxCollider>()->enabled());
  EXPECT_NEAR(TheBoss()->transform()->position().z, last->transform()->position().z, 1.0f);
}

// The same fights in the game's own level scene, with its screens: a win opens the completed panel
// 1.5 s later, a loss the failed panel.
class BossScene : public BossPlay {
 protected:
  void LoadScene(int partners) {
    LevelScenes::Level level;
    level.number = 1;
    level.file = "finale.json";
    level.data = std::make_shared<const LevelData>(FinaleLevelData(FinaleKind::Boss, partners));
    world.SetBuildList(LevelScenes::BuildList(std::vector<LevelScenes::Level>{level}));
    world.LoadSceneNow(1);
    Frames(15);
    TapToStart();
    ASSERT_TRUE(RunUntil([&] { return Fight()->arrived(); }, 900));
    ui = UIManager::instance.get();
    ASSERT_NE(ui, nullptr);
  }
  UIManager* ui = nullptr;
};

TEST_F(BossScene, AWonFightOpensTheCompletedPanel) {
  LoadScene(4);
  ASSERT_TRUE(TapUntil([&] { return TheBoss()->myHealth <= 0; }, 12, 20 * 60));
  const float wonAt = Time::time;
  EXPECT_FALSE(ui->levelcompleteObj->activeInHierarchy());
  ASSERT_TRUE(RunUntil([&] { return ui->levelcompleteObj->activeInHierarchy(); }, 5 * 60));
  EXPECT_NEAR(Time::time - wonAt, 1.5f, 0.05f);
  EXPECT_FALSE(ui->levelfailObj->activeInHierarchy());
}

TEST_F(BossScene, ALostFightOpensTheFailedPanel) {
  LoadScene(0);
  ASSERT_TRUE(RunUntil([&] { return Hero()->myPAS == PAS::Dead; }, 40 * 60));
  Frames(2);
  EXPECT_TRUE(ui->levelfailObj->activeInHierarchy());
  EXPECT_FALSE(ui->levelcompleteObj->activeInHierarchy());
}

}  // namespace
}  // namespace finale_test
