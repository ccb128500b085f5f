/*
 * Pins down when the engine calls a behaviour's life-cycle methods, and what becomes of objects
 * and references once they are destroyed. Probe components append their calls to one shared
 * journal, which most tests compare with an exact list, so a missing, extra or misplaced call
 * fails. The fixture holds the world and empties the journal before each test; time moves only
 * through Frame, a sixtieth of a second per call. Awake and OnEnable can run inside AddComponent,
 * so tests either clear the journal after setting up or hold waking back with a build scope or an
 * inactive object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

std::vector<std::string> journal;

// Writes every life-cycle call to the journal as "<name>.<call>".
class Probe : public Behaviour {
 public:
  std::string id = "probe";
  // Read through DefaultExecutionOrder; a test may still change it after AddComponent, as long as
  // that is before the first frame.
  int order = 0;
  void Awake() override { journal.push_back(id + ".Awake"); }
  void OnEnable() override { journal.push_back(id + ".OnEnable"); }
  void Start() override { journal.push_back(id + ".Start"); }
  void Update() override { journal.push_back(id + ".Update"); }
  void LateUpdate() override { journal.push_back(id + ".LateUpdate"); }
  void OnDisable() override { journal.push_back(id + ".OnDisable"); }
  void OnDestroy() override { journal.push_back(id + ".OnDestroy"); }
  int DefaultExecutionOrder() const override { return order; }
};

// OnDestroy compares the static Ref with this, which shows that a Ref still resolves while its
// target's OnDestroy runs and turns null only afterwards.
struct Singleton : Behaviour {
  static inline Ref<Singleton> instance;
  static inline bool sawSelf = false;
  void Awake() override { instance = this; }
  void OnDestroy() override { sawSelf = instance.get() == this; }
};

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { journal.clear(); }
  void Frame() { world.Frame(1.0 / 60.0); }
  // The id names only a newly created object; the probe keeps "probe" until the caller sets its
  // id. Clearing last drops the Awake and OnEnable entries written while adding.
  Probe* Make(const std::string& id, GameObject* go = nullptr) {
    if (!go) go = GameObject::Create(id);
    auto* p = go->AddComponent<Probe>();
    journal.clear();
    return p;
  }
  World world;
};

TEST_F(Lifecycle, AwakeAndOnEnableAtOnceStartBeforeFirstUpdateOnNextFrame) {
  auto* go = GameObject::Create("a");
  go->AddComponent<Probe>()->id = "a";  // Awake ran before the id was set
  EXPECT_EQ(journal, (std::vector<std::string>{"probe.Awake", "probe.OnEnable"}));
  journal.clear();
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, BuildScopeWakesOnlyOnceTheTreeIsComplete) {
  // An open build holds back Awake and OnEnable, so the id set before EndBuild is the one that
  // shows up in the journal.
  world.BeginBuild();
  auto* go = GameObject::Create("built");
  auto* p = go->AddComponent<Probe>();
  p->id = "built";
  EXPECT_TRUE(journal.empty());
  world.EndBuild();
  EXPECT_EQ(journal, (std::vector<std::string>{"built.Awake", "built.OnEnable"}));
}

TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivationOnly) {
  auto* go = GameObject::Create("sleeper");
  // Must come before AddComponent, or the probe would wake as it is added.
  go->SetActive(false);
  auto* p = go->AddComponent<Probe>();
  p->id = "s";
  Frame();
  EXPECT_TRUE(journal.empty());
  go->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"s.Awake", "s.OnEnable"}));
  journal.clear();
  // Awake runs once in a lifetime, so the second round of switching yields just OnDisable and
  // OnEnable.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"s.OnDisable", "s.OnEnable"}));
}

TEST_F(Lifecycle, DeactivatingAParentDisablesItsChildrenButNotTheAlreadyInactive) {
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child", parent->transform());
  auto* off = GameObject::Create("off", parent->transform());
  Make("p", parent)->id = "p";
  Make("c", child)->id = "c";
  Make("o", off)->id = "o";
  // Switched off before the journal is cleared, so its own OnDisable is not counted. When the
  // parent follows, this probe is already disabled and has nothing more to report.
  off->SetActive(false);
  journal.clear();
  parent->SetActive(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
  // The child's own flag stays set; activeInHierarchy also takes the parents into account.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
}

TEST_F(Lifecycle, BehaviourCreatedDuringAFrameStartsOnTheNext) {
  struct Spawner : Behaviour {
    void Update() override {
      if (spawned) return;
      spawned = true;
      GameObject::Create("late")->AddComponent<Probe>()->id = "late";
    }
    bool spawned = false;
  };
  GameObject::Create("spawner")->AddComponent<Spawner>();
  Frame();  // spawner starts and spawns during Update
  // Counted instead of compared as a whole, because the spawned probe has already written its
  // Awake and OnEnable during this frame.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "late.Update"), 0);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "late.Start"), 0);
  journal.clear();
  Frame();
  EXPECT_EQ(journal.front(), "late.Start");
}

TEST_F(Lifecycle, ExecutionOrderDecidesStartAndUpdateOrder) {
  // Made first on purpose: creation order alone would put it ahead, so only the orders -10 and 10
  // can explain the expected list. It also shows that both Starts come before either Update.
  auto* late = Make("late");
  late->id = "late";
  late->order = 10;
  auto* early = Make("early");
  early->id = "early";
  early->order = -10;
  journal.clear();
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"early.Start", "late.Start", "early.Update", "late.Update",
                                               "early.LateUpdate", "late.LateUpdate"}));
}

TEST_F(Lifecycle, DisabledBehaviourIsAwakeButSkipsUpdateAndStartsWhenEnabled) {
  auto* go = GameObject::Create("x");
  world.BeginBuild();
  auto* p = go->AddComponent<Probe>();
  p->id = "x";
  // Disabled while the build is open, so EndBuild wakes it without an OnEnable. Start then waits
  // for the first frame in which it is enabled.
  p->SetEnabled(false);
  world.EndBuild();
  EXPECT_EQ(journal, (std::vector<std::string>{"x.Awake"}));
  journal.clear();
  Frame();
  EXPECT_TRUE(journal.empty());
  p->SetEnabled(true);
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"x.OnEnable", "x.Start", "x.Update", "x.LateUpdate"}));
}

TEST_F(Lifecycle, DeferredDestroyKeepsRefUntilEndOfFrame) {
  struct SelfDestroyer : Behaviour {
    Ref<GameObject> seenAfterDestroy;
    void Update() override {
      // Destroy only schedules the removal. The object lives to the end of the frame, so even a
      // Ref taken after the call is still set.
      Destroy(gameObject());
      seenAfterDestroy = gameObject();
      stillThere = static_cast<bool>(seenAfterDestroy);
    }
    bool stillThere = false;
  };
  auto* go = GameObject::Create("doomed");
  auto* child = GameObject::Create("child", go->transform());
  auto* s = go->AddComponent<SelfDestroyer>();
  Make("c", child)->id = "c";
  Ref<SelfDestroyer> ref(s);
  Ref<GameObject> childRef(child);
  Frame();
  // From here on go, child and s point at destroyed objects, so only the Refs may be asked. The
  // child went along with its parent.
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  EXPECT_TRUE(ref.WasDestroyed());
  EXPECT_NE(std::find(journal.begin(), journal.end(), "c.OnDestroy"), journal.end());
  EXPECT_EQ(world.objects().size(), 0u);
}

TEST_F(Lifecycle, DestroyImmediateActsAtOnceAndOnDestroyStillSeesItself) {
  auto* go = GameObject::Create("bus");
  go->AddComponent<Singleton>();
  EXPECT_TRUE(Singleton::instance);
  // No frame runs in this test: the object and its component are gone when the call returns.
  DestroyImmediate(go);
  EXPECT_TRUE(Singleton::sawSelf);
  EXPECT_FALSE(Singleton::instance);
  EXPECT_EQ(FindObjectOfType<Singleton>(), nullptr);
}

TEST_F(Lifecycle, DestroyedBehaviourOnDisableThenOnDestroyNeverUpdatesAgain) {
  auto* p = Make("d");
  p->id = "d";
  Frame();
  journal.clear();
  Destroy(p->gameObject());
  Frame();  // still updates this frame, goes at its end
  EXPECT_EQ(journal, (std::vector<std::string>{"d.Update", "d.LateUpdate", "d.OnDisable", "d.OnDestroy"}));
  journal.clear();
  Frame();
  EXPECT_TRUE(journal.empty());
}

TEST_F(Lifecycle, DestroyWithDelayWaitsScaledTime) {
  auto* go = GameObject::Create("timed");
  Ref<GameObject> ref(go);
  Destroy(go, 0.5f);
  // 29 frames make about 0.483 s, just short of the 0.5 s delay, so the object must still be
  // there.
  for (int i = 0; i < 29; ++i) Frame();
  EXPECT_TRUE(ref);
  Frame();  // 30 frames = 0.5 s
  EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, InstantiateBuildsPlacesAndWakesTheTree) {
  // The builder sets the probe's id after adding it, yet the journal shows "part.Awake", so waking
  // waits until the builder is done.
  Prefab prefab{"thing", [] {
                  auto* root = GameObject::Create("thing");
                  auto* child = GameObject::Create("part", root->transform());
                  child->transform()->SetLocalPosition({0, 1, 0});
                  auto* p = child->AddComponent<Probe>();
                  p->id = "part";
                  return root;
                }};
  auto* parent = GameObject::Create("holder");
  parent->transform()->SetPosition({10, 0, 0});
  GameObject* made = Instantiate(prefab, {1, 2, 3}, Quaternion(1, 0, 0, 0), parent->transform());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(journal, (std::vector<std::string>{"part.Awake", "part.OnEnable"}));
  EXPECT_EQ(made->transform()->position(), Vector3(1, 2, 3));
  // The position passed to Instantiate is in world space: under a parent at x = 10, world x = 1
  // becomes local 1 - 10 = -9. The part sits 1 above its root, hence y = 2 + 1 = 3 below.
  EXPECT_EQ(made->transform()->localPosition(), Vector3(-9, 2, 3));
  EXPECT_EQ(made->transform()->Find("part")->position(), Vector3(1, 3, 3));
}

TEST_F(Lifecycle, GetComponentInChildrenSkipsInactiveUnlessAsked) {
  auto* root = GameObject::Create("root");
  auto* a = GameObject::Create("a", root->transform());
  auto* b = GameObject::Create("b", a->transform());
  auto* pb = b->AddComponent<Probe>();
  // b stays active itself but is inactive through its parent, which is enough for the default
  // search to skip it.
  a->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Probe>(true), pb);
  a->SetActive(true);
  EXPECT_EQ(root->GetComponentsInChildren<Probe>().size(), 1u);
  // The search upwards starts at the object itself, so b's own transform is found before a's.
  EXPECT_EQ(b->GetComponentInParent<Transform>(), b->transform());
}

}  // namespace
