/*
 * Checks scene loading against a build list of two scenes: when a requested load takes effect,
 * which objects outlive it and which requests are refused. Each test brings up a starting scene at
 * once with LoadSceneNow, then asks for another load and steps the fixture's World to see what
 * became of the old objects. Service keeps its instance and wake count in statics, so SetUp has to
 * clear them before every test.
 */
#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/LogCapture.h"

using namespace engine;

namespace {

// A long-lived service as the game makes them: the first one lives on, a later twin destroys itself.
class Service : public Behaviour {
 public:
  static inline Ref<Service> instance;
  static inline int awakes = 0;
  void Awake() override {
    ++awakes;
    // The twin returns before the two lines below, so instance keeps naming the survivor and the
    // twin is never marked to outlive its scene.
    if (instance && instance.get() != this) {
      DestroyImmediate(gameObject());
      return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
  }
};

class Marker : public Behaviour {
 public:
  int started = 0;
  void Start() override { ++started; }
};

class Scenes : public ::testing::Test {
 protected:
  void SetUp() override {
    Service::instance = nullptr;
    Service::awakes = 0;
    // A scene's build index is its place in this list: "Menu" is 0 and the scene named "1" is also
    // index 1.
    world.SetBuildList({
        {"Menu", [] {
           GameObject::Create("services")->AddComponent<Service>();
           GameObject::Create("menu")->AddComponent<Marker>();
         }},
        {"1", [] {
           auto* level = GameObject::Create("level");
           GameObject::Create("hero", level->transform())->AddComponent<Marker>();
         }},
    });
  }
  void Frame() { world.Frame(1.0 / 60.0); }
  World world;
};

TEST_F(Scenes, LoadTakesEffectAtEndOfFrameAndKeepsOnlySurvivors) {
  world.LoadSceneNow(0);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
  Ref<Marker> menu(FindObjectOfType<Marker>());
  Frame();
  SceneManager::LoadScene("1");
  EXPECT_TRUE(menu);  // still this frame
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
  Frame();
  EXPECT_FALSE(menu);
  EXPECT_TRUE(Service::instance);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "1");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
  ASSERT_NE(FindGameObject("hero"), nullptr);
  EXPECT_EQ(FindObjectsOfType<Marker>().size(), 1u);
  Marker* hero = FindObjectOfType<Marker>();
  EXPECT_EQ(hero->started, 0);  // new scene's objects start on the next frame
  Frame();
  EXPECT_EQ(hero->started, 1);
}

TEST_F(Scenes, ReloadingTheFirstSceneLetsTheTwinDestroyItself) {
  world.LoadSceneNow(0);
  Service* first = Service::instance.get();
  Frame();
  SceneManager::LoadScene(0);
  Frame();
  // Both the first load and the reload woke a Service; the twin counts itself before it finds the
  // survivor.
  EXPECT_EQ(Service::awakes, 2);
  EXPECT_EQ(Service::instance.get(), first);
  EXPECT_EQ(FindObjectsOfType<Service>().size(), 1u);
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 2);
}

TEST_F(Scenes, UnknownScenesAreRefusedWithALogLine) {
  world.LoadSceneNow(0);
  LogCapture log;
  SceneManager::LoadScene("99");
  SceneManager::LoadScene(7);
  Frame();
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
  // One line for the unknown name and one for index 7, past the end of the two-entry list.
  EXPECT_EQ(log.Count("build settings"), 2);
}

TEST_F(Scenes, DontDestroyOnLoadRefusesChildren) {
  world.LoadSceneNow(1);
  LogCapture log;
  DontDestroyOnLoad(FindGameObject("hero"));
  EXPECT_TRUE(log.Contains("root GameObjects"));
  SceneManager::LoadScene(1);
  // Taken before the load happens, so it refers to the old hero and does not pass to the one the
  // reloaded scene creates.
  Ref<GameObject> hero(FindGameObject("hero"));
  Frame();
  EXPECT_FALSE(hero);
}

}  // namespace
