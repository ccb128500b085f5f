// The strength tester's finale as the player sees it, for the hammer sizes the levels produce: from
// the stop point to the weight's flight, the hero and its hammer's head stay in the frame and no
// single object of the finale (the hammer, the hero, a part of the machine) fills more than about a
// quarter of it; until the smash the hammer's head stays clear of the HUD over the top of the screen.
// Checked on the projected bounds of the drawn meshes, through the real camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/finale/ButtonTrigger.h"
#include "game/finale/StrengthTester.h"
#include "game/ui/HammerSkin.h"
#include "tests/game/finale/FinaleLevel.h"

namespace finale_test {
namespace {

// The largest hand hammer an autopilot run brings to a strength tester (`--play 30` over the
// shipped levels reaches 6.86 on its busiest tester level).
constexpr float kLargestReached = 6.86f;
// Until the smash the HUD covers the top of the screen: its counters the top fifth, and from the
// absorbing show on the strength bar with its labels the top 30%. The hammer's head, raised in the
// show, stays below them (viewport units, from the bottom).
constexpr float kBelowTheCounters = 0.78f;
constexpr float kBelowTheBar = 0.70f;

// A screen rectangle in viewport units; `behind` when part of the object lies behind the lens.
struct Box2 {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  bool behind = false;
  bool empty() const { return x0 > x1; }
  void Add(const Vector3& v) {
    if (v.z <= 0.05f) behind = true;
    x0 = std::min(x0, v.x);
    y0 = std::min(y0, v.y);
    x1 = std::max(x1, v.x);
    y1 = std::max(y1, v.y);
  }
  void Add(const Box2& o) {
    if (o.empty()) return;
    behind = behind || o.behind;
    x0 = std::min(x0, o.x0);
    y0 = std::min(y0, o.y0);
    x1 = std::max(x1, o.x1);
    y1 = std::max(y1, o.y1);
  }
  // The share of the frame the rectangle covers (all of it for an object around the lens).
  float Cover() const {
    if (empty()) return 0;
    if (behind) return 1;
    const float w = std::clamp(x1, 0.0f, 1.0f) - std::clamp(x0, 0.0f, 1.0f);
    const float h = std::clamp(y1, 0.0f, 1.0f) - std::clamp(y0, 0.0f, 1.0f);
    return std::max(w, 0.0f) * std::max(h, 0.0f);
  }
  bool Inside(float margin = 0.0f) const {
    return !empty() && !behind && x0 >= -margin && y0 >= -margin && x1 <= 1 + margin && y1 <= 1 + margin;
  }
};

Box2 Project(const Camera* camera, const Renderer* r) {
  Box2 box;
  if (!r->mesh) return box;
  const Vector3 lo = r->mesh->boundsMin, hi = r->mesh->boundsMax;
  const Matrix4x4& m = r->transform()->localToWorldMatrix();
  for (int i = 0; i < 8; ++i) {
    const Vector3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    box.Add(camera->WorldToViewportPoint(Vector3(m * glm::vec4(corner, 1))));
  }
  return box;
}

Box2 ProjectAll(const Camera* camera, const GameObject* root, const std::vector<const GameObject*>& skip = {}) {
  Box2 box;
  for (Renderer* r : root->GetComponentsInChildren<Renderer>()) {
    const bool skipped = std::any_of(skip.begin(), skip.end(), [&](const GameObject* s) {
      return s && r->transform()->IsChildOf(s->transform());
    });
    if (!skipped && r->gameObject()->activeInHierarchy()) box.Add(Project(camera, r));
  }
  return box;
}

enum class Step { Walk, Wait, Show, Smash, Flight };
const char* const kStepNames[] = {"walk", "wait for the tap", "absorbing show", "smash", "flight"};

class FinaleFraming : public FinaleLevel, public ::testing::WithParamInterface<float> {
 protected:
  StrengthTester* Tester() const { return StrengthTester::instance.get(); }

  Step StepNow() const {
    StrengthTester* t = Tester();
    if (t->m_StartDap) return Step::Flight;
    if (t->m_StartNhay) return Step::Smash;
    if (t->m_StartShowcase || Master()->isGameOver) return Step::Show;
    if (Controller()->readyToSmash()) return Step::Wait;
    return Step::Walk;
  }

  // One look through the camera: the worst of what it shows, per step of the finale.
  void Look() {
    const Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    PlayerManager* hero = Hero();
    GameObject* hammer = hero->HammerHand->gameObject();
    GameObject* strike = FindGameObject("HammerStrike");
    ASSERT_NE(strike, nullptr);
    const Step step = StepNow();
    const std::string at = std::string(kStepNames[static_cast<int>(step)]) + " at " + std::to_string(Time::time);

    const Box2 body = ProjectAll(camera, hero->gameObject(), {hammer, hero->HammerBack->gameObject()});
    Box2 head;
    const Vector3 h = strike->transform()->position();
    head.Add(camera->WorldToViewportPoint(h));
    EXPECT_TRUE(body.Inside(0.02f)) << "the hero leaves the frame, " << at;
    EXPECT_TRUE(head.Inside(0.0f)) << "the hammer's head leaves the frame, " << at;
    if (step == Step::Walk || step == Step::Wait) {
      EXPECT_LE(head.y1, kBelowTheCounters) << "the hammer's head goes under the HUD's counters, " << at;
    } else if (step == Step::Show) {
      EXPECT_LE(head.y1, kBelowTheBar) << "the hammer's head goes under the strength bar, " << at;
    }

    float worst = ProjectAll(camera, hammer).Cover();
    std::string worstName = "the hammer";
    if (body.Cover() > worst) worst = body.Cover(), worstName = "the hero";
    for (Renderer* r : Tester()->gameObject()->GetComponentsInChildren<Renderer>()) {
      const float c = Project(camera, r).Cover();
      if (c > worst) worst = c, worstName = r->gameObject()->name;
    }
    EXPECT_LE(worst, 0.26f) << worstName << " fills " << worst << " of the frame, " << at;
    seen[static_cast<int>(step)] = true;
  }

  bool seen[5] = {};
};

TEST_P(FinaleFraming, TheHeroTheHammersHeadAndTheMachineStayInAClearFrame) {
  const float size = GetParam();
  // Steps that never land on the cap of 3 exactly on the way. The largest hammer comes with enough
  // partners for the top smash ("Smash2", its late swing and its landing nearer the hero), the
  // others with the middle one.
  const int partners = size > 6 ? 21 : 7;
  LevelData level = FinaleLevelData(FinaleKind::Tester, partners);
  if (size > 1) level.tuning.increaseRate = (size - 1) / static_cast<float>(partners);
  else level.partners.clear();
  Load(level);
  NoAds();
  TapToStart();
  ASSERT_TRUE(RunUntil([&] { return Hero()->myPCS == PCS::Stationary; }, 40 * 60));
  EXPECT_NEAR(Hero()->HammerHand->transform()->localScale().x, size, 1e-3f);
  // Every frame from the stop point to the end of the weight's flight.
  auto lookUntil = [&](const std::function<bool()>& until, int limit) {
    for (int i = 0; i < limit && !until(); ++i) {
      world.Frame(kFrame);
      Look();
      if (HasFailure()) return;  // one clear report, not one per frame
    }
  };
  lookUntil([&] { return Controller()->readyToSmash(); }, 10 * 60);
  Frames(30);
  Look();
  ASSERT_TRUE(RunUntil([&] { return std::fabs(Tester()->m_pointer->localPosition().x) <= 30; }, 200));
  Tap();
  lookUntil([&] { return Tester()->m_StartDap; }, 20 * 60);
  lookUntil([&] { return Hero()->myPAS == PAS::Win; }, 10 * 60);
  if (size > 1) {
    EXPECT_EQ(Tester()->smashAnim, size > 6 ? "Smash2" : "Smash");
  }
  for (int s = 0; s < 5; ++s) EXPECT_TRUE(seen[s]) << kStepNames[s] << " was never looked at";
}

INSTANTIATE_TEST_SUITE_P(HammerSizes, FinaleFraming, ::testing::Values(1.0f, 3.0f, 5.0f, kLargestReached));

}  // namespace
}  // namespace finale_test
