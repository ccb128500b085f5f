/*
 * Runs the static event bus inside a small world and checks who is called, in what order and on
 * which frame. Named events go straight to the listeners registered under that name, while queued
 * calls wait for a later frame. A Hearer writes its calls into one shared list, which the tests
 * compare with the expected sequence. There is no bus until a test loads scene 0, so whatever is
 * registered before that load goes nowhere.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "game/core/EventManager.h"

using namespace engine;

namespace {

// Lives outside the world, so entries would carry over from one test to the next if set-up did not
// clear it. Entries read like "h.Other": the hearer's id, then the method.
std::vector<std::string> calls;

class Hearer : public Behaviour {
 public:
  std::string id;
  void UpdateHammer() { calls.push_back(id + ".UpdateHammer"); }
  void Other() { calls.push_back(id + ".Other"); }
  // Adds to the queue while the queue is being run, which is the case the deferred-call test is
  // after.
  void QueueMore() {
    calls.push_back(id + ".QueueMore");
    EventManager::AddEventNextFrame(Listener(this, &Hearer::Other));
  }
};

class Bus : public ::testing::Test {
 protected:
  void SetUp() override {
    calls.clear();
    // The pointer is static and outlasts a test's world, so it must be emptied before the next bus
    // is made.
    EventManager::m_Instance = nullptr;
    world.SetBuildList({{"Menu", [] { GameObject::Create("bus")->AddComponent<EventManager>(); }},
                        {"1", [] {
                           // every level scene carries its own copy, as a level opened from the editor would
                           GameObject::Create("bus copy")->AddComponent<EventManager>();
                           GameObject::Create("master")->AddComponent<Hearer>()->id = "master";
                         }}});
  }
  Hearer* MakeHearer(const std::string& id) {
    auto* h = GameObject::Create(id)->AddComponent<Hearer>();
    h->id = id;
    return h;
  }
  void Frame() { world.Frame(1.0 / 60.0); }
  World world;
};

TEST_F(Bus, NothingHappensWithoutABusOrForUnknownNames) {
  Hearer* h = MakeHearer("h");
  EventManager::StartListening("UpdateHammer", Listener(h, &Hearer::UpdateHammer));  // lost for good
  world.LoadSceneNow(0);
  EventManager::TriggerEvent("UpdateHammer");
  EventManager::TriggerEvent("UpdateShop");
  EXPECT_TRUE(calls.empty());
}

TEST_F(Bus, OnlyTheLiveLevelsListenerRunsAfterThreeLoads) {
  world.LoadSceneNow(0);
  EventManager* first = EventManager::Instance();
  // A load replaces the level and its master, so after three passes two of the three registrations
  // belong to destroyed hearers.
  for (int i = 0; i < 3; ++i) {
    SceneManager::LoadScene(1);
    Frame();
    auto* master = FindObjectOfType<Hearer>();
    EventManager::StartListening("UpdateHammer", Listener(master, &Hearer::UpdateHammer));
  }
  EXPECT_EQ(EventManager::Instance(), first);  // each copy destroyed itself
  EXPECT_EQ(FindObjectsOfType<EventManager>().size(), 1u);
  EventManager::TriggerEvent("UpdateHammer");
  EXPECT_EQ(calls, (std::vector<std::string>{"master.UpdateHammer"}));
  // Dead entries are dropped as new ones come, so a long run does not pile up a level's worth each load.
  EXPECT_EQ(first->eventDictionary->at("UpdateHammer").size(), 1u);
}

TEST_F(Bus, DoubleRegistrationRunsTwiceAndOneStopRemovesBoth) {
  world.LoadSceneNow(0);
  Hearer* h = MakeHearer("h");
  EventManager::StartListening("UpdateHammer", Listener(h, &Hearer::UpdateHammer));
  EventManager::StartListening("UpdateHammer", Listener(h, &Hearer::UpdateHammer));
  EventManager::StartListening("UpdateHammer", Listener(h, &Hearer::Other));
  EventManager::TriggerEvent("UpdateHammer");
  EXPECT_EQ(calls, (std::vector<std::string>{"h.UpdateHammer", "h.UpdateHammer", "h.Other"}));
  calls.clear();
  // A listener is matched by its object and method together: both UpdateHammer entries go, while
  // Other on the same object stays.
  EventManager::StopListening("UpdateHammer", Listener(h, &Hearer::UpdateHammer));
  EventManager::TriggerEvent("UpdateHammer");
  EXPECT_EQ(calls, (std::vector<std::string>{"h.Other"}));
  calls.clear();
  EventManager::TriggerEvent("updatehammer");  // names are case-sensitive
  EXPECT_TRUE(calls.empty());
}

TEST_F(Bus, DeferredCallsRunInOrderOnTheNextPassIncludingThoseTheyQueue) {
  world.LoadSceneNow(0);
  Frame();
  Hearer* a = MakeHearer("a");
  Hearer* b = MakeHearer("b");
  EventManager::AddEventNextFrame(Listener(a, &Hearer::QueueMore));
  EventManager::AddEventNextFrame(Listener(b, &Hearer::UpdateHammer));
  EXPECT_TRUE(calls.empty());
  // One frame empties the queue. Running a.QueueMore puts a.Other behind b.UpdateHammer, and the
  // same pass goes on to reach it.
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"a.QueueMore", "b.UpdateHammer", "a.Other"}));
  EXPECT_TRUE(EventManager::Instance()->eventStack.empty());
}

}  // namespace
