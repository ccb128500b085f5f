// The per-frame walks over Update and LateUpdate: who gets called, in which order, when a script
// changes other behaviours in the middle of a walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

std::vector<std::string> journal;

// Journals its calls as "<id>.<call>" and runs what a case gives it in Update or LateUpdate.
class Scripted : public Behaviour {
 public:
  std::string id;
  int order = 0;
  std::function<void()> onUpdate, onLateUpdate;
  void Start() override { journal.push_back(id + ".Start"); }
  void Update() override {
    journal.push_back(id + ".Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override {
    journal.push_back(id + ".LateUpdate");
    if (onLateUpdate) onLateUpdate();
  }
  int DefaultExecutionOrder() const override { return order; }
};

// A second script type, so a walk meets runs of different types next to each other.
class Other : public Behaviour {
 public:
  std::string id;
  int order = 0;
  void Start() override { journal.push_back(id + ".Start"); }
  void Update() override { journal.push_back(id + ".Update"); }
  void LateUpdate() override { journal.push_back(id + ".LateUpdate"); }
  int DefaultExecutionOrder() const override { return order; }
};

// Only LateUpdate: must never be asked for an Update.
class LateOnly : public Behaviour {
 public:
  std::string id = "late";
  void LateUpdate() override { journal.push_back(id + ".LateUpdate"); }
};

// Its Update is private, so the engine can reach it only through the virtual call.
class PrivateUpdate : public Behaviour {
 public:
  std::string id = "private";

 private:
  void Update() override { journal.push_back(id + ".Update"); }
};

// Hands its first Update on to the empty base version: from then on it is no longer called.
class HandsOn : public Behaviour {
 public:
  int updates = 0;

 private:
  void Update() override {
    ++updates;
    Behaviour::Update();
  }
};

// Inherits its Update from a script above it.
class Inherits : public Scripted {};

// Defines no per-frame message at all.
class Silent : public Behaviour {
 public:
  int starts = 0;
  void Start() override { ++starts; }
};

int Count(const std::string& entry) { return static_cast<int>(std::count(journal.begin(), journal.end(), entry)); }

class MessageWalk : public WorldFixture {
 protected:
  void SetUp() override { journal.clear(); }
  template <class T>
  T* Make(const std::string& id, int order = 0) {
    auto* b = GameObject::Create(id)->AddComponent<T>();
    b->id = id;
    b->order = order;
    return b;
  }
  void Frame() {
    journal.clear();
    Frames(1);
  }
};

// What one script does to another during its Update, and what that means for the other's calls.
enum class Act { Disable, DisableThenEnable, Destroy, DestroyImmediate, Deactivate, DeactivateParent, EnableDisabled, EnableUnstarted };

struct ActCase {
  const char* name;
  Act act;
  bool targetFirst;         // the target's place in the walk: before or after the one acting
  bool sameType;            // the target is of the acting script's type, or of another
  int updatesThisFrame;     // the target's Update calls in the frame of the act
  int lateUpdatesThisFrame;
  int updatesNextFrame;
  int startsNextFrame;
};

class MidWalk : public MessageWalk, public ::testing::WithParamInterface<ActCase> {};

TEST_P(MidWalk, TargetIsCalledAsTheEngineAlwaysDid) {
  const ActCase& c = GetParam();
  Behaviour* target = nullptr;
  Scripted* actor = nullptr;
  auto makeTarget = [&] {
    auto* parent = GameObject::Create("parent");
    // The target lives on a child, so deactivating the parent is a case of its own.
    auto* child = GameObject::Create("child", parent->transform());
    if (c.sameType) {
      auto* t = child->AddComponent<Scripted>();
      t->id = "target";
      target = t;
    } else {
      auto* t = child->AddComponent<Other>();
      t->id = "target";
      target = t;
    }
  };
  if (c.targetFirst) makeTarget();
  actor = Make<Scripted>("actor");
  if (!c.targetFirst) makeTarget();
  if (c.act == Act::EnableUnstarted) target->SetEnabled(false);  // before its first frame
  Frame();
  if (c.act == Act::EnableDisabled) {
    target->SetEnabled(false);
    Frame();  // the disabled one leaves the walk at this frame's end
    ASSERT_EQ(Count("target.Update"), 0);
  }

  bool acted = false;
  actor->onUpdate = [&] {
    if (acted) return;
    acted = true;
    switch (c.act) {
      case Act::Disable: target->SetEnabled(false); break;
      case Act::DisableThenEnable:
        target->SetEnabled(false);
        target->SetEnabled(true);
        break;
      case Act::Destroy: Destroy(target->gameObject()); break;
      case Act::DestroyImmediate: DestroyImmediate(target->gameObject()); break;
      case Act::Deactivate: target->gameObject()->SetActive(false); break;
      case Act::DeactivateParent: target->transform()->parent()->gameObject()->SetActive(false); break;
      case Act::EnableDisabled:
      case Act::EnableUnstarted: target->SetEnabled(true); break;
    }
  };
  Frame();
  EXPECT_EQ(Count("actor.Update"), 1);
  EXPECT_EQ(Count("target.Update"), c.updatesThisFrame);
  EXPECT_EQ(Count("target.LateUpdate"), c.lateUpdatesThisFrame);
  EXPECT_EQ(Count("target.Start"), 0);
  Frame();
  EXPECT_EQ(Count("target.Update"), c.updatesNextFrame);
  EXPECT_EQ(Count("target.Start"), c.startsNextFrame);
  if (c.startsNextFrame > 0) {
    const auto start = std::find(journal.begin(), journal.end(), "target.Start");
    EXPECT_LT(start, std::find(journal.begin(), journal.end(), "target.Update")) << "Start comes before the first Update";
  }
}

std::vector<ActCase> ActCases() {
  // name, act, target first, same type, updates / late updates this frame, updates / starts next frame
  const ActCase base[] = {
      {"Disable", Act::Disable, false, true, 0, 0, 0, 0},
      {"DisableEarlier", Act::Disable, true, true, 1, 0, 0, 0},
      {"DisableThenEnable", Act::DisableThenEnable, false, true, 1, 1, 1, 0},
      {"Destroy", Act::Destroy, false, true, 1, 1, 0, 0},
      {"DestroyImmediate", Act::DestroyImmediate, false, true, 0, 0, 0, 0},
      {"DestroyImmediateEarlier", Act::DestroyImmediate, true, true, 1, 0, 0, 0},
      {"Deactivate", Act::Deactivate, false, true, 0, 0, 0, 0},
      {"DeactivateParent", Act::DeactivateParent, false, true, 0, 0, 0, 0},
      {"DeactivateEarlier", Act::Deactivate, true, true, 1, 0, 0, 0},
      // One that left the walk in an earlier frame joins again on the next frame, without a new Start.
      {"EnableDisabled", Act::EnableDisabled, false, true, 0, 0, 1, 0},
      // One never started gets its Start first, on the next frame.
      {"EnableUnstarted", Act::EnableUnstarted, false, true, 0, 0, 1, 1},
  };
  std::vector<ActCase> cases;
  for (const ActCase& c : base) {
    cases.push_back(c);
    ActCase other = c;
    other.sameType = false;
    cases.push_back(other);
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Acts, MidWalk, ::testing::ValuesIn(ActCases()), [](const auto& info) {
  return std::string(info.param.name) + (info.param.sameType ? "SameType" : "OtherType");
});

TEST_F(MessageWalk, DisablingDuringLateUpdateSkipsTheLaterOnesOnly) {
  auto* early = Make<Other>("early");
  auto* actor = Make<Scripted>("actor");
  auto* later = Make<Other>("later");
  auto* laterSame = Make<Scripted>("laterSame");
  Frame();
  actor->onLateUpdate = [&] {
    early->SetEnabled(false);
    later->SetEnabled(false);
    laterSame->SetEnabled(false);
  };
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"early.Update", "actor.Update", "later.Update", "laterSame.Update",
                                               "early.LateUpdate", "actor.LateUpdate"}));
  actor->onLateUpdate = nullptr;
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"actor.Update", "actor.LateUpdate"}));
}

TEST_F(MessageWalk, BehavioursAddedDuringAWalkStartAndUpdateOnTheNextFrame) {
  auto* actor = Make<Scripted>("actor");
  Make<Other>("after");
  Frame();
  GameObject* spawned = nullptr;
  actor->onUpdate = [&] {
    actor->onUpdate = nullptr;
    spawned = GameObject::Create("new");
    spawned->AddComponent<Scripted>()->id = "newSame";
    spawned->AddComponent<Other>()->id = "newOther";
    actor->gameObject()->AddComponent<Other>()->id = "onActor";
  };
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"actor.Update", "after.Update", "actor.LateUpdate", "after.LateUpdate"}));
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"newSame.Start", "newOther.Start", "onActor.Start", "actor.Update",
                                               "after.Update", "newSame.Update", "newOther.Update", "onActor.Update",
                                               "actor.LateUpdate", "after.LateUpdate", "newSame.LateUpdate",
                                               "newOther.LateUpdate", "onActor.LateUpdate"}));
}

// Types and execution orders mixed: the walk keeps order, then creation, whatever the types.
TEST_F(MessageWalk, OrderFollowsExecutionOrderThenCreationAcrossTypes) {
  struct Made {
    const char* id;
    bool scripted;
    int order;
  };
  const std::vector<Made> made = {{"a", true, 0},  {"b", true, 0},   {"c", false, 0}, {"d", true, 0},
                                  {"e", false, 5}, {"f", true, -5},  {"g", true, 5},  {"h", false, -5},
                                  {"i", false, 0}, {"j", true, 0}};
  for (const Made& m : made)
    if (m.scripted)
      Make<Scripted>(m.id, m.order);
    else
      Make<Other>(m.id, m.order);
  std::vector<Made> sorted = made;
  std::stable_sort(sorted.begin(), sorted.end(), [](const Made& x, const Made& y) { return x.order < y.order; });
  std::vector<std::string> expected;
  for (const char* call : {".Start", ".Update", ".LateUpdate"})
    for (const Made& m : sorted) expected.push_back(m.id + std::string(call));
  Frame();
  EXPECT_EQ(journal, expected);
  // Taking one out of the middle of a run and putting it back keeps its place.
  auto* d = World::Current().objects()[3]->GetComponent<Scripted>();
  ASSERT_EQ(d->id, "d");
  d->SetEnabled(false);
  Frame();
  d->SetEnabled(true);
  Frame();
  expected.erase(expected.begin(), expected.begin() + static_cast<long>(sorted.size()));  // no Start this time
  EXPECT_EQ(journal, expected);
}

TEST_F(MessageWalk, EachMessageReachesOnlyTheScriptsThatDefineIt) {
  auto* late = GameObject::Create("late")->AddComponent<LateOnly>();
  GameObject::Create("private")->AddComponent<PrivateUpdate>();
  auto* inherits = GameObject::Create("inherits")->AddComponent<Inherits>();
  inherits->id = "inherits";
  auto* silent = GameObject::Create("silent")->AddComponent<Silent>();
  const std::vector<std::string> everyFrame = {"private.Update", "inherits.Update", "late.LateUpdate",
                                               "inherits.LateUpdate"};
  for (int frame = 0; frame < 3; ++frame) {
    Frame();
    std::vector<std::string> expected = everyFrame;
    if (frame == 0) expected.insert(expected.begin(), "inherits.Start");
    EXPECT_EQ(journal, expected) << "frame " << frame;
  }
  EXPECT_EQ(silent->starts, 1);
  EXPECT_EQ(late->hasStarted(), true);
}

TEST_F(MessageWalk, ReachingTheEmptyBaseVersionEndsTheCallsButNotTheOthers) {
  auto* first = Make<Scripted>("first");
  auto* handsOn = GameObject::Create("handsOn")->AddComponent<HandsOn>();
  Make<Scripted>("last");
  Frame();
  EXPECT_EQ(handsOn->updates, 1);
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(handsOn->updates, 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"first.Update", "last.Update", "first.LateUpdate", "last.LateUpdate"}));
  // Disabled and enabled again it joins once more, and still is not called.
  handsOn->SetEnabled(false);
  Frame();
  handsOn->SetEnabled(true);
  Frames(2);
  EXPECT_EQ(handsOn->updates, 1);
  EXPECT_TRUE(first->isActiveAndEnabled());
}

}  // namespace
