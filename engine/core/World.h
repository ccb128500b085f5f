#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/CoroutineScheduler.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/GameObject.h"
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
  enum class PauseReason : unsigned { Focus = 1u, FullScreenAd = 2u };
  void SetPaused(PauseReason reason, bool paused);
  bool isPaused() const { return pauseReasons_ != 0; }

  DelayedCalls& delayedCalls() { return delayedCalls_; }
  CoroutineScheduler& coroutines() { return coroutines_; }

  // The world's single subsystem of type T, made on first use.
  template <class T>
  T& Get() {
    for (auto& s : subsystems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return *t;
    subsystems_.push_back(std::make_unique<T>());
    return static_cast<T&>(*subsystems_.back());
  }
  template <class T>
  T* Find() const {
    for (auto& s : subsystems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // Engine-internal: called by components as their state changes.
  void QueueWake(Component* c);
  void ListBehaviour(Behaviour* b);
  void QueueStart(Behaviour* b);
  void ActivationChanged(GameObject* go, bool nowActive);

 private:
  void RunStarts();
  void RunFixedSteps();
  template <class F>
  void ForEachLive(F&& call);
  void MergePendingBehaviours();
  void ProcessTimedDestroys();
  void ProcessDeferredDestroys();
  void Sweep();
  void DestroyTree(GameObject* go);
  void ApplyPendingScene();
  void PausedFrame(double realDeltaSeconds);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<std::unique_ptr<Subsystem>> subsystems_;
  std::vector<Ref<Component>> pendingWake_;
  std::vector<Ref<Behaviour>> behaviours_;  // sorted by execution order, then creation
  std::vector<Ref<Behaviour>> joining_;     // listed this frame, join on the next
  std::vector<Ref<Behaviour>> startQueue_;
  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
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
  World* previous_ = nullptr;
};

}  // namespace engine
