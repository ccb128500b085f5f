/*
 * Covers how tweens end early: by handle, target, id, all at once, or because their target or
 * world is gone. Calls counts the callbacks, which separates a silent death from a completion: a
 * plain kill runs no completion callback, while a kill with complete jumps to the end and runs it
 * once. Tweens live in a pool whose storage is used again, so a handle must notice when its own
 * tween has gone. Several tests kill or clear from inside a callback, while the manager is still
 * in its pass over the tweens.
 */
#include <memory>

#include "TweenFixture.h"
#include "engine/render/Material.h"
#include "tests/support/AllocationCounter.h"

using namespace engine;

using TweenKill = TweenFixture;

namespace {

// Counts what a tween calls back.
struct Calls {
  int updates = 0;
  int completes = 0;
};

Tween& Watch(Tween& t, Calls& calls) {
  // The callbacks hold a reference to calls, so it must outlive every frame in which the tween can
  // still run.
  return t.OnUpdate([&calls] { ++calls.updates; }).OnComplete([&calls] { ++calls.completes; });
}

// A capacity set ahead (as a level does when it loads) holds a burst of tweens started at once;
// past it the pool grows as before.
TEST_F(TweenKill, ACapacitySetAheadHoldsABurstWithoutAllocating) {
  Transform* t = Make();
  DOTween::SetTweensCapacity(6);
  EXPECT_EQ(tweens().PoolSize(), 6u);
  {
    // Counting starts after the capacity is set, so only the cost of starting the six tweens is
    // measured.
    alloc_count::Counting counting;
    for (int i = 0; i < 6; ++i) t->DOMoveX(static_cast<float>(i), 0.5f);
    EXPECT_EQ(counting.allocations(), 0u);
  }
  EXPECT_EQ(DOTween::TotalActiveTweens(), 6);
  t->DOMoveY(1, 0.5f);
  // One tween beyond the capacity adds one slot: 6 becomes 7.
  EXPECT_EQ(tweens().PoolSize(), 7u);
  Frames(40);
  EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
  EXPECT_EQ(t->position().y, 1.0f);
}

}  // namespace

TEST_F(TweenKill, KillStopsWhereItIsAndKillWithCompleteJumpsToTheEnd) {
  Transform* a = Make("a");
  Transform* b = Make("b");
  Calls ca, cb;
  TweenHandle ha = Watch(a->DOMoveX(10, 1.0f).SetEase(Ease::Linear), ca);
  TweenHandle hb = Watch(b->DOMoveX(10, 1.0f).SetEase(Ease::Linear), cb);
  Frames(30);
  ha.Kill();
  hb.Kill(true);
  // 30 of 60 linear frames cover half of the 10 units, and the kill leaves x there.
  EXPECT_NEAR(a->position().x, 5.0f, 1e-4f);
  EXPECT_EQ(b->position().x, 10.0f);
  EXPECT_EQ(ca.completes, 0);
  EXPECT_EQ(cb.completes, 1);
  EXPECT_EQ(cb.updates, 31);  // 30 frames and the jump to the end
  Frames(60);
  EXPECT_NEAR(a->position().x, 5.0f, 1e-4f);
  EXPECT_FALSE(ha.IsActive());
  EXPECT_FALSE(hb.IsActive());
  EXPECT_EQ(cb.completes, 1);
}

TEST_F(TweenKill, KillByTargetMatchesThatTargetOnly) {
  Transform* camera = Make("camera");
  Transform* other = Make("other");
  Calls move, turn, spare;
  Watch(camera->DOMoveZ(5, 1.0f), move);
  Watch(camera->DORotate(Vector3(0, 90, 0), 1.0f).SetDelay(0.5f), turn);
  Watch(other->DOMoveZ(5, 1.0f), spare);
  Frames(10);
  // The transform is the target, not its game object.
  EXPECT_EQ(DOTween::Kill(camera->gameObject()), 0);
  EXPECT_TRUE(DOTween::IsTweening(camera));
  // Both camera tweens count, though the turn is only 10 frames into its 30-frame delay.
  EXPECT_EQ(DOTween::Kill(camera, true), 2);
  EXPECT_EQ(camera->position().z, 5.0f);
  EXPECT_NEAR(camera->eulerAngles().y, 90.0f, 1e-3f);  // still in its delay: started, then ended
  EXPECT_EQ(move.completes + turn.completes, 2);
  EXPECT_FALSE(DOTween::IsTweening(camera));
  EXPECT_TRUE(DOTween::IsTweening(other));
  EXPECT_EQ(DOTween::Kill(camera), 0);
  Frames(60);
  EXPECT_EQ(spare.completes, 1);
}

TEST_F(TweenKill, TweensWithoutTargetSurviveKillByTargetAndDieByIdOrKillAll) {
  float counter = 0, other = 0;
  Transform* weight = Make("weight");
  // No target is set here, and the captured variables are not one, so Kill(weight) has to pass
  // these two by.
  DOTween::To([&] { return counter; }, [&](float v) { counter = v; }, 100.0f, 2.5f);
  DOTween::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 2.5f).SetId("other");
  weight->DOLocalMoveY(20, 2.5f);
  Frames(30);
  EXPECT_EQ(DOTween::Kill(weight), 1);
  EXPECT_EQ(DOTween::Kill("other"), 1);
  const float otherWhenKilled = other, counterWhenKilled = counter;
  Frames(30);
  EXPECT_EQ(other, otherWhenKilled);
  // 60 of the 150 frames have run, so the surviving counter is still on its way up.
  EXPECT_GT(counter, counterWhenKilled);
  EXPECT_EQ(DOTween::TotalActiveTweens(), 1);
  EXPECT_EQ(DOTween::KillAll(), 1);
  EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

TEST_F(TweenKill, ClearKillsSilentlyFreesThePoolAndLeavesNoHandleDangling) {
  Calls calls;
  Transform* t = Make();
  TweenHandle h = Watch(t->DOMoveX(1, 1.0f), calls);
  t->DOMoveY(1, 1.0f);
  Frames(5);
  EXPECT_EQ(tweens().PoolSize(), 2u);
  DOTween::Clear();
  EXPECT_EQ(tweens().PoolSize(), 0u);
  EXPECT_FALSE(h.IsActive());
  h.Kill(true);  // harmless
  // The kill with complete came after Clear had ended the tween, so it must not run the callback
  // late.
  EXPECT_EQ(calls.completes, 0);
  // The pool is empty now, so this also shows that it fills again after a Clear.
  t->DOMoveZ(1, 0.5f);
  Frames(30);
  EXPECT_EQ(t->position().z, 1.0f);
}

TEST_F(TweenKill, DestroyedTargetsTweensDieSilently) {
  Transform* hero = Make("hero");
  Transform* child = Make("hammer");
  child->SetParent(hero);
  Calls calls, childCalls;
  TweenHandle h = Watch(hero->DOMove(Vector3(0, 0, 50), 2.0f), calls);
  // This tween's target is the child, which is never destroyed by name; it has to end because the
  // child goes with its parent.
  Watch(child->DOShakeRotation(2.0f, 10), childCalls);
  Frames(30);
  // Read before Destroy, so the one further update of the closing frame shows up as updates + 1.
  const int updates = calls.updates;
  Destroy(hero->gameObject());  // the tree goes at the end of this frame
  Frames(1);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
  Frames(120);
  EXPECT_EQ(calls.updates, updates + 1);  // the frame it was destroyed on still ran
  EXPECT_EQ(calls.completes, 0);
  EXPECT_EQ(childCalls.completes, 0);
}

TEST_F(TweenKill, TargetDestroyedByAnotherTweensCallbackMidFrame) {
  Transform* victim = Make("victim");
  Calls calls;
  // Made first, so its callback runs before the victim's tween in the same pass.
  float dummy = 0;
  // Completes on frame 30 and destroys the victim at once, halfway through the victim's own tween,
  // which must not touch the transform from then on.
  DOTween::To([&] { return dummy; }, [&](float v) { dummy = v; }, 1.0f, 0.5f).OnComplete([&] {
    DestroyImmediate(victim->gameObject());
  });
  Watch(victim->DOMoveX(10, 1.0f), calls);
  Frames(30);
  const int updates = calls.updates;
  Frames(60);
  EXPECT_EQ(calls.updates, updates);
  EXPECT_EQ(calls.completes, 0);
}

TEST_F(TweenKill, MaterialsAreNotKeptAliveAndTheirTweensDieWithThem) {
  auto material = std::make_shared<Material>("Toon", "Body");
  std::weak_ptr<Material> watch = material;
  Calls calls;
  TweenHandle h = Watch(material->DOColor(Color(1, 0, 0, 0), 1.0f), calls);
  Frames(10);
  // Drops the only owner while the tween is still running. A tween that held a shared pointer
  // would keep the material alive and fail the next check.
  material.reset();
  EXPECT_TRUE(watch.expired());
  Frames(60);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(calls.completes, 0);
}

TEST_F(TweenKill, CompletionCallbackCanStartANewTweenOnTheSameTarget) {
  Transform* button = Make("button");
  button->SetLocalScale(Vector3(0));
  TweenHandle pulse;
  button->DOScale(1.0f, 0.5f).SetEase(Ease::OutBack).OnComplete([&] {
    // Starts on frame 30, inside the completion of the first tween. It gets no time from that
    // frame: 15 frames later it is exactly halfway, at 1.05.
    pulse = button->DOScale(1.1f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  });
  Frames(30);
  EXPECT_EQ(button->localScale(), Vector3(1));
  EXPECT_TRUE(pulse.IsActive());
  Frames(15);
  EXPECT_NEAR(button->localScale().x, 1.05f, 1e-4f);
  // Frame 60 is the top of the first loop. The Yoyo loop then runs backwards and is at 1 again on
  // frame 90.
  Frames(15);
  EXPECT_EQ(button->localScale(), Vector3(1.1f));
  Frames(30);
  EXPECT_EQ(button->localScale(), Vector3(1));
}

TEST_F(TweenKill, KillingFromInsideCallbacksIsSafe) {
  Transform* t = Make();
  float a = 0, b = 0;
  Calls self, victim;
  // Declared before the tweens so that the callbacks can capture the handles by reference; both
  // are assigned before the first frame runs.
  TweenHandle victimHandle;
  // Kills itself from its own update on the 10th frame: nothing more runs.
  TweenHandle selfHandle;
  selfHandle = Watch(t->DOMoveX(10, 1.0f), self).OnUpdate([&] {
    if (++self.updates == 10) selfHandle.Kill();
  });
  // Kills another tween, then kills and completes everything on its target from its completion.
  victimHandle = Watch(DOTween::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f), victim);
  // Completes at 0.25 s, on frame 15. Its own target is t, so both kills with complete also meet
  // the tween whose callback is running and must not run that callback again.
  DOTween::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.25f).SetTarget(t).OnComplete([&] {
    victimHandle.Kill();
    DOTween::Kill(t, true);
    DOTween::KillAll(true);
  });
  Frames(60);
  EXPECT_EQ(self.updates, 10);
  EXPECT_EQ(self.completes, 0);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(victim.completes, 0);
  // The plain kill came first, so KillAll(true) no longer finds the victim and cannot jump b to 1.
  EXPECT_LT(b, 1.0f);
  EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

TEST_F(TweenKill, CompleteFromItsOwnCallbackAndClearFromACallbackAreSafe) {
  float v = 0;
  int completes = 0;
  TweenHandle h;
  h = DOTween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.2f).OnComplete([&] {
    ++completes;
    // The tween is already completing, so neither call may run this callback again; completes
    // stays at 1.
    h.Complete();
    h.Kill(true);
    // Empties the pool while a callback of one of its tweens is still running. The tween started
    // next must survive the rest of the pass and take v from 1 to 2 in the following 12 frames.
    DOTween::Clear();
    DOTween::To([&] { return v; }, [&](float x) { v = x; }, 2.0f, 0.2f);
  });
  Frames(12);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(v, 1.0f);
  Frames(12);
  EXPECT_EQ(v, 2.0f);
}

TEST_F(TweenKill, HandlesReadInactiveOnceTheirStorageServesAnotherTween) {
  float a = 0, b = 0;
  TweenHandle first = DOTween::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f);
  first.Kill();
  Frames(1);
  TweenHandle second = DOTween::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f);
  EXPECT_EQ(tweens().PoolSize(), 1u);  // the same storage
  EXPECT_FALSE(first.IsActive());
  // The slot now belongs to second, so a kill through the old handle must not reach it.
  first.Kill();
  EXPECT_TRUE(second.IsActive());
  Frames(60);
  EXPECT_EQ(b, 1.0f);
}

TEST_F(TweenKill, HandlesOutliveTheirWorldSafely) {
  TweenHandle h;
  {
    // v is declared after inner and is destroyed before it, so the world's teardown must not call
    // the tween's getter or setter.
    World inner;
    float v = 0;
    h = DOTween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 10.0f);
    inner.Frame(1.0 / 60.0);
    EXPECT_TRUE(h.IsActive());
  }
  EXPECT_FALSE(h.IsActive());
  // The handle must find out that its world is gone without reading the freed tween, and the kill
  // then does nothing.
  h.Kill(true);
}
