/*
 * Checks that a trap keeps writing its speed into the animator's parameter and that the swing
 * plays at that rate. MakeTrap wires both sides; tests then change the speed between frames and
 * read the parameter or the swing's progress.
 */
#include <gtest/gtest.h>

#include <memory>

#include "LevelObjectScene.h"
#include "engine/anim/AnimationClip.h"
#include "engine/platform/LogCapture.h"
#include "game/level/TrapControl.h"

using namespace engine;

namespace {

// A trap whose one-second swing runs at the rate of its "Speed" parameter (default 0: still).
class TrapScene : public LevelObjectScene {
 protected:
  TrapControl* MakeTrap() {
    auto controller = std::make_shared<AnimatorController>("trap");
    controller->AddFloat("Speed", 0);
    int swing = controller->AddState("Swing", std::make_shared<AnimationClip>("swing", 1.0f, true));
    controller->state(swing).speedParameter = "Speed";
    world.BeginBuild();
    GameObject* go = Make("trap");
    animator = go->AddComponent<Animator>();
    animator->runtimeAnimatorController = controller;
    auto* trap = go->AddComponent<TrapControl>();
    trap->m_Animator = animator;
    world.EndBuild();
    return trap;
  }
  // The clip lasts one second, so this equals the seconds played, scaled by the speed.
  float Swing() const { return animator->GetCurrentAnimatorStateInfo().normalizedTime; }

  Animator* animator = nullptr;
};

TEST_F(TrapScene, TheSpeedIsWrittenEveryFrameSoAChangeShowsOnTheNextFrame) {
  TrapControl* trap = MakeTrap();
  EXPECT_EQ(trap->m_Speed, 1.0f);
  Frames(1);
  EXPECT_EQ(animator->GetFloat("Speed"), 1.0f);

  trap->m_Speed = 2.5f;
  EXPECT_EQ(animator->GetFloat("Speed"), 1.0f);
  Frames(1);
  EXPECT_EQ(animator->GetFloat("Speed"), 2.5f);

  // Anyone else writing the parameter is overruled a frame later.
  animator->SetFloat("Speed", 0);
  Frames(1);
  EXPECT_EQ(animator->GetFloat("Speed"), 2.5f);
}

TEST_F(TrapScene, TheTrapAnimatesAtItsSpeedAndStandsStillAtZero) {
  TrapControl* trap = MakeTrap();
  trap->m_Speed = 2;
  Frames(15);  // 0.25 s at double speed
  // This holds only if the speed is written before the animator advances in the same frame; one
  // frame lost at 0 would leave it 2/60 short.
  EXPECT_NEAR(Swing(), 0.5f, 1e-4f);
  trap->m_Speed = 0;
  Frames(30);
  EXPECT_NEAR(Swing(), 0.5f, 1e-4f);
}

TEST_F(TrapScene, ATrapWithoutAnAnimatorLogsOnce) {
  LogCapture log;
  // Cleared before the first frame, so all ten frames run without an animator and still give one
  // error.
  MakeTrap()->m_Animator = nullptr;
  Frames(10);
  EXPECT_EQ(log.Count(LogLevel::Error, "has no animator"), 1u);
}

}  // namespace
