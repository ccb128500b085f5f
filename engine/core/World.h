#pragma once
// engine/core: objects, components and behaviours, weak references, the frame and its order, scenes,
// time, delayed calls and coroutines. Uses math and platform only; every other engine folder builds on
// it.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/CoroutineScheduler.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/GameObject.h"
#include "engine/core/MessageList.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

namespace engine {

class Behaviour;
class Component;

// One scene of the build list: a name and the function that builds its objects.
struct SceneEntry {
  std::string name;
  std::function<void()> build;
};

// Owns every object and runs the frame. One world is current at a time; the game, the headless loop
// and each test make their own.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static bool HasCurrent();
  // State kept outside the world (such as the render settings) registers how to reset it for each
  // new world, which is a fresh run of the game.
  static void OnEachNewWorld(void (*reset)());

  // Runs one frame of `unscaledDeltaSeconds` of real time. The order is the engine's contract:
  // input, Start of new behaviours, fixed steps (FixedUpdate, physics, trigger calls), Update,
  // sequences, delayed calls, tweens, animators, LateUpdate, particles and audio, render, and at the
  // end deferred destroys, then a pending scene load.
  void Frame(double unscaledDeltaSeconds);

  // Object construction. While a build is open, new components wait to be woken until it closes,
  // so a prefab or scene can set every field before Awake runs.
  GameObject* CreateObject(const std::string& name, Transform* parent);
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();
  bool building() const { return buildDepth_ > 0; }

  void Destroy(GameObject* go, float delaySeconds = 0);
  void Destroy(Component* c);
  void DestroyImmediate(GameObject* go);
  void DestroyImmediate(Component* c);
  void DontDestroyOnLoad(GameObject* go);

  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  // Scenes.
  void SetBuildList(std::vector<SceneEntry> scenes) { scenes_ = std::move(scenes); }
  const std::vector<SceneEntry>& buildList() const { return scenes_; }
  void LoadScene(int buildIndex);
  void LoadScene(const std::string& name);
  // Loads at once, for the first scene of a run.
  void LoadSceneNow(int buildIndex);
  int activeSceneIndex() const { return activeScene_; }
  std::string activeSceneName() const;
  bool sceneLoadPending() const { return pendingScene_.has_value(); }

  // Pausing freezes the game as a phone does when the app leaves the foreground or a full-screen
  // ad covers it: no game time passes and no script runs; input, the paused-frame hook of the
  // subsystems and rendering go on. Each reason pauses on its own; the game runs when none is left.
  enum class PauseReason : unsigned { Focus = 1u, FullScreenAd = 2u, Menu = 4u };
  void SetPaused(PauseReason reason, bool paused);
  bool isPaused() const { return pauseReasons_ != 0; }

  DelayedCalls& delayedCalls() { return delayedCalls_; }
  CoroutineScheduler& coroutines() { return coroutines_; }

  // The world's single subsystem of type T, made on first use. Each type has a fixed slot, so the
  // lookups that scripts make every frame (physics queries, tweens, input) cost an index.
  template <class T>
  T& Get() {
    const size_t slot = SubsystemSlot<T>();
    if (slot < bySlot_.size() && bySlot_[slot]) return static_cast<T&>(*bySlot_[slot]);
    static_assert(std::is_same_v<decltype(T::kFrameOrder), const SubsystemOrder>,
                  "a subsystem names its place in the frame: static constexpr SubsystemOrder kFrameOrder");
    auto made = std::make_unique<T>();
    T& subsystem = *made;
    AddSubsystem(std::move(made), static_cast<int>(T::kFrameOrder));
    if (bySlot_.size() <= slot) bySlot_.resize(slot + 1, nullptr);
    bySlot_[slot] = &subsystem;
    return subsystem;
  }
  template <class T>
  T* Find() const {
    const size_t slot = SubsystemSlot<T>();
    return slot < bySlot_.size() ? static_cast<T*>(bySlot_[slot]) : nullptr;
  }

  // Engine-internal: called by components as their state changes.
  void QueueWake(Component* c);
  void ListBehaviour(Behaviour* b);
  void QueueStart(Behaviour* b);
  void ActivationChanged(GameObject* go, bool nowActive);
  void BehaviourWentDormant() { pruneNeeded_ = true; }

 private:
  static size_t NextSubsystemSlot();
  template <class T>
  static size_t SubsystemSlot() {
    static const size_t slot = NextSubsystemSlot();
    return slot;
  }

  void AddSubsystem(std::unique_ptr<Subsystem> subsystem, int frameOrder);
  void RunStarts();
  void RunFixedSteps();
  void MergePendingBehaviours();
  void ProcessTimedDestroys();
  void ProcessDeferredDestroys();
  void Sweep();
  void DestroyTree(GameObject* go);
  void ApplyPendingScene();
  void PausedFrame(double realDeltaSeconds);

  std::vector<std::unique_ptr<GameObject>> objects_;
  // The sweep visits only what was destroyed: objects by their slot, from the first destroyed one
  // on, and the objects that lost a component.
  std::vector<uint8_t> deadSlots_;  // by slot in objects_
  size_t firstDeadSlot_ = SIZE_MAX;
  std::vector<GameObject*> componentSweeps_;
  std::vector<std::unique_ptr<Subsystem>> subsystems_;  // in frame order (SubsystemOrder)
  std::vector<int> subsystemOrders_;                     // beside subsystems_
  std::vector<Subsystem*> bySlot_;  // by SubsystemSlot<T>()
  std::vector<Ref<Component>> pendingWake_;
  // One dense list per message, each sorted by execution order, then creation, holding only the
  // behaviours whose script defines it. Plain pointers are safe here: the sweep drops every
  // behaviour that is no longer live before it frees anything, and a destroyed one reads as not
  // live until then.
  MessageList fixedUpdates_{MessageList::kFixedUpdate}, updates_{MessageList::kUpdate},
      lateUpdates_{MessageList::kLateUpdate};
  std::deque<std::vector<Ref<Component>>> affectedLists_;  // ActivationChanged's, by nesting level (a deque: growing keeps the outer lists in place)
  std::vector<GameObject*> activationStack_;
  size_t activationDepth_ = 0;
  std::vector<Ref<Behaviour>> joining_;     // listed this frame, join on the next
  std::vector<Ref<Behaviour>> startQueue_;
  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  // Storage the lists above are swapped with while they are worked through, kept between frames.
  std::vector<Ref<Behaviour>> joiningNow_, startingNow_;
  std::vector<Ref<GameObject>> destroyingObjects_;
  std::vector<Ref<Component>> destroyingComponents_;
  struct TimedDestroy {
    Ref<GameObject> target;
    double at;
  };
  std::vector<TimedDestroy> timedDestroys_;
  DelayedCalls delayedCalls_;
  CoroutineScheduler coroutines_;
  unsigned pauseReasons_ = 0;
  std::vector<SceneEntry> scenes_;
  std::optional<int> pendingScene_;
  int activeScene_ = -1;
  int buildDepth_ = 0;
  bool sweepNeeded_ = false;
  bool pruneNeeded_ = false;  // a listed behaviour went dormant or was destroyed
  World* previous_ = nullptr;
};

}  // namespace engine
