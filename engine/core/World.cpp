/*
 * Owns the objects and drives the frame: clocks, input, starts, fixed steps, update walks,
 * subsystem phases, then destruction. Starts, list joins, destroys and scene loads are queued and
 * drained at set points, so a callback may ask for them in the middle of a walk. Destruction has
 * two stages: DestroyTree and DestroyImmediate run the handlers and make Refs read null, and Sweep
 * frees the memory later. Sweep must also drop dormant behaviours from the message lists before it
 * frees anything, as those lists hold plain pointers.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Assert.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"

namespace engine {

static World* currentWorld = nullptr;

// Fixed steps due within this margin run now: 1/60 s frames must give exactly 5 steps per 0.1 s.
static constexpr double kStepEpsilon = 1e-9;

static std::vector<void (*)()>& NewWorldHooks() {
  static std::vector<void (*)()> hooks;  // a function-local static: safe from static-init order
  return hooks;
}

// Hooks stay registered for the rest of the process and run in the order they were added. A world
// that already exists is not reset by a late registration.
void World::OnEachNewWorld(void (*reset)()) { NewWorldHooks().push_back(reset); }

// The world becomes current before the hooks run, so a hook that asks for Current() gets this one.
// previous_ makes worlds nest like a stack.
World::World() : previous_(currentWorld) {
  currentWorld = this;
  Time::Reset();
  for (auto* reset : NewWorldHooks()) reset();
  Application::targetFrameRate = -1;  // each world is a fresh run of the game
}

World::~World() {
  ENGINE_ASSERT(currentWorld == this, "worlds end in the reverse order they were made");
  // Objects go first so their OnDisable/OnDestroy still see a working world.
  std::vector<GameObject*> roots;
  // Roots are gathered before the first destroy because a handler may create objects and so
  // reallocate objects_. The pointers stay valid: DestroyTree frees nothing.
  for (auto& go : objects_)
    if (!go->destroyed_ && !go->transform_->parent()) roots.push_back(go.get());
  for (GameObject* go : roots) DestroyTree(go);
  coroutines_.Clear();
  delayedCalls_.Clear();
  objects_.clear();
  // bySlot_ points into subsystems_, so it empties first: a Find from a subsystem's destructor
  // gets null instead of a dangling pointer.
  bySlot_.clear();
  subsystems_.clear();
  subsystemOrders_.clear();
  currentWorld = previous_;
}

World& World::Current() {
  if (!currentWorld) throw std::logic_error("no engine world exists");
  return *currentWorld;
}

bool World::HasCurrent() { return currentWorld != nullptr; }

GameObject* World::CreateObject(const std::string& name, Transform* parent) {
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(name)));
  // deadSlots_ grows in step with objects_, and slot_ is the object's index in both. DestroyTree
  // marks through it, and Sweep rewrites it when an object moves.
  deadSlots_.push_back(0);
  GameObject* go = objects_.back().get();
  go->slot_ = objects_.size() - 1;
  if (parent) go->transform_->SetParent(parent, false);
  return go;
}

void World::QueueWake(Component* c) { pendingWake_.emplace_back(c); }

void World::EndBuild() {
  ENGINE_ASSERT(buildDepth_ > 0, "EndBuild without a matching BeginBuild");
  // Only the outermost close wakes anything: with two builds open, the first EndBuild takes the
  // depth from 2 to 1 and returns.
  if (buildDepth_ == 0 || --buildDepth_ > 0) return;
  // Taken out of the member first, since a Wake may open a build of its own and queue into
  // pendingWake_ during the loop. Components on inactive objects are passed over here;
  // ActivationChanged wakes them when their object turns on.
  auto pending = std::move(pendingWake_);
  pendingWake_.clear();
  for (auto& ref : pending)
    if (Component* c = ref.get(); c && c->gameObject_->activeInHierarchy()) c->Wake();
}

void World::ActivationChanged(GameObject* go, bool nowActive) {
  // Gather first: callbacks may reshape the hierarchy under us. Callbacks may also switch other
  // objects on or off, so each nesting level has a list of its own, kept for the next time.
  if (activationDepth_ == affectedLists_.size()) affectedLists_.emplace_back();
  std::vector<Ref<Component>>& affected = affectedLists_[activationDepth_];
  affected.clear();
  std::vector<GameObject*>& stack = activationStack_;  // empty again before any callback runs
  stack.push_back(go);
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    for (auto& c : g->components_)
      if (!c->destroyed_) affected.emplace_back(c.get());
    // Pushed last to first, so the first child is popped first and callbacks run parent before
    // child, in sibling order. A child that is switched off itself is unaffected by its ancestors,
    // so its whole subtree is skipped.
    for (int i = g->transform_->childCount() - 1; i >= 0; --i) {
      GameObject* child = g->transform_->GetChild(i)->gameObject();
      if (child->activeSelf_ && !child->destroyed_) stack.push_back(child);
    }
  }
  // Raised before any callback, so a nested ActivationChanged fills the next list and leaves the
  // one being walked alone.
  ++activationDepth_;
  for (auto& ref : affected) {
    // Reads null when an earlier callback in this loop destroyed the component.
    Component* c = ref.get();
    if (!c) continue;
    if (c->awake_)
      c->RefreshLive();
    else if (nowActive && !building())
      c->Wake();
  }
  // A second pass, after all the callbacks above, so a coroutine that one of them started on an
  // affected behaviour is stopped as well.
  if (!nowActive)
    for (auto& ref : affected)
      if (auto* b = dynamic_cast<Behaviour*>(ref.get())) coroutines_.StopAll(b);
  --activationDepth_;
  affectedLists_[activationDepth_].clear();
}

void World::ListBehaviour(Behaviour* b) {
  b->listed_ = true;
  joining_.emplace_back(b);
}

void World::QueueStart(Behaviour* b) {
  b->startQueued_ = true;
  startQueue_.emplace_back(b);
}

// Called only from Frame, ahead of the walks, so no message list gains an entry while it is being
// walked.
void World::MergePendingBehaviours() {
  if (joining_.empty()) return;
  // Swapped with a kept list, not moved out, so neither list has to allocate again.
  std::vector<Ref<Behaviour>>& joining = joiningNow_;
  joining.swap(joining_);
  auto gone = [](const Behaviour* b) { return b->destroyed_; };
  fixedUpdates_.EraseIf(gone);
  updates_.EraseIf(gone);
  lateUpdates_.EraseIf(gone);
  for (auto& ref : joining) {
    Behaviour* b = ref.get();
    if (!b) continue;
    // Messages flagged as empty keep the behaviour off that list, so it costs the walk nothing.
    if (!(b->emptyMessages_ & Behaviour::kEmptyFixedUpdate)) fixedUpdates_.Insert(b);
    if (!(b->emptyMessages_ & Behaviour::kEmptyUpdate)) updates_.Insert(b);
    if (!(b->emptyMessages_ & Behaviour::kEmptyLateUpdate)) lateUpdates_.Insert(b);
  }
  joining.clear();
}

void World::RunStarts() {
  if (startQueue_.empty()) return;
  std::vector<Ref<Behaviour>> queue;  // what Start queues goes to startQueue_'s kept storage
  // The first swap fetches the kept buffer, the second trades it for the queued behaviours.
  // startQueue_ is then empty but has storage, and whatever a Start queues there waits for the
  // next frame.
  queue.swap(startingNow_);
  queue.swap(startQueue_);
  std::stable_sort(queue.begin(), queue.end(), [](const Ref<Behaviour>& a, const Ref<Behaviour>& b) {
    return a && b && MessageList::RunsBefore(a.get(), b.get());
  });
  for (auto& ref : queue) {
    Behaviour* b = ref.get();
    if (!b) continue;
    // Cleared even when Start is not run below, so that a behaviour disabled now can be queued
    // again on enabling.
    b->startQueued_ = false;
    if (b->started_ || !b->isLive()) continue;  // a disabled one starts when next enabled
    // Set before the call, so a Start that switches its own behaviour off and on cannot lead to a
    // second Start.
    b->started_ = true;
    b->Start();
  }
  queue.clear();
  if (queue.capacity() > startingNow_.capacity()) startingNow_.swap(queue);
}

// Catches fixed time up with game time in whole steps. With a step of 0.02 and 1/60 s frames, six
// frames run 0, 1, 1, 1, 1 and 1 steps; the last is due at exactly 0.1, where rounding could lose
// it without the margin. A step of zero or less runs nothing instead of looping forever.
void World::RunFixedSteps() {
  const double step = Time::fixedDeltaTime;
  double fixedTime = Time::fixedTimeAsDouble;
  while (step > 0 && fixedTime + step <= Time::timeAsDouble + kStepEpsilon) {
    fixedTime += step;
    Time::fixedTimeAsDouble = fixedTime;
    Time::fixedTime = static_cast<float>(fixedTime);
    // Scripts that read deltaTime inside FixedUpdate get the fixed step; Frame puts the frame's
    // own value back afterwards.
    Time::deltaTime = Time::fixedDeltaTime;
    fixedUpdates_.Walk();
    for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->OnFixedStep(Time::fixedDeltaTime);
  }
}

void World::Frame(double unscaledDeltaSeconds) {
  ENGINE_ASSERT(this == currentWorld, "a frame runs on a world that is not the current one");
  ENGINE_ASSERT(buildDepth_ == 0, "a frame runs while a build is still open");
  // Time first, so every phase of this frame reads the same clocks.
  Time::realtimeSinceStartup += std::max(0.0, unscaledDeltaSeconds);
  if (isPaused()) {
    PausedFrame(std::max(0.0, unscaledDeltaSeconds));
    return;
  }
  // A long hitch is cut to maximumDeltaTime, so it cannot set off a flood of fixed steps; with a
  // cap of 0.1, a 2 s stall moves the game by 0.1 s. Only realtimeSinceStartup takes the full
  // length.
  double unscaled = std::clamp(unscaledDeltaSeconds, 0.0, static_cast<double>(Time::maximumDeltaTime));
  double scaled = unscaled * std::max(0.0f, Time::timeScale);
  ++Time::frameCount;
  Time::unscaledTimeAsDouble += unscaled;
  Time::timeAsDouble += scaled;
  Time::unscaledTime = static_cast<float>(Time::unscaledTimeAsDouble);
  Time::time = static_cast<float>(Time::timeAsDouble);
  Time::unscaledDeltaTime = static_cast<float>(unscaled);
  // Moves a fifth of the way to the new delta each frame: from 0.010 towards 0.020 gives 0.012.
  // The first frame has no history and takes its delta as it is.
  Time::smoothDeltaTime = Time::frameCount == 1 ? static_cast<float>(scaled)
                                                : Time::smoothDeltaTime + (static_cast<float>(scaled) - Time::smoothDeltaTime) * 0.2f;

  // Subsystem loops go by index because a Get inside a call may insert a subsystem and reallocate
  // the vector, which would break iterators.
  for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->OnInput();

  MergePendingBehaviours();
  RunStarts();
  MergePendingBehaviours();  // what Start listed still waits a frame for its own Start

  RunFixedSteps();
  Time::deltaTime = static_cast<float>(scaled);

  updates_.Walk();
  coroutines_.Tick();
  delayedCalls_.Tick(Time::timeAsDouble);
  for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->OnTweens();
  for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->OnAnimate();
  lateUpdates_.Walk();
  for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->OnLateFrame();
  for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->OnRender();

  // End of frame: destroys last, because anything earlier in the frame may still expect them alive.
  ProcessTimedDestroys();
  // Follows the timed destroys, so the ones that just came due are carried out in this same frame.
  ProcessDeferredDestroys();
  ApplyPendingScene();
  // Comes after the scene change, so the old scene's objects are freed in this frame too.
  Sweep();
  for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->OnEndOfFrame();
}

void World::AddSubsystem(std::unique_ptr<Subsystem> subsystem, int frameOrder) {
  // After every subsystem of the same or an earlier place: equal places keep the order they came in.
  const auto at = std::upper_bound(subsystemOrders_.begin(), subsystemOrders_.end(), frameOrder);
  // Taken before the insert below invalidates `at`. With orders 10, 20, 20, 30, a new 20 goes to
  // index 3 in both vectors, which must stay parallel.
  const auto index = at - subsystemOrders_.begin();
  subsystemOrders_.insert(at, frameOrder);
  subsystems_.insert(subsystems_.begin() + index, std::move(subsystem));
}

// The counter is shared by all worlds, so a type keeps its slot from one world to the next. A
// world's bySlot_ can therefore hold null gaps for types it has not made.
size_t World::NextSubsystemSlot() {
  static size_t next = 0;
  return next++;
}

// Drains no queue: starts, destroys and a pending scene load stay queued while paused.
void World::PausedFrame(double realDeltaSeconds) {
  // The clocks stand still, so nothing the game scheduled moves on and resuming causes no jump. The
  // frame still counts: input is read once per frame, and the screen on top must get its taps.
  ++Time::frameCount;
  Time::deltaTime = 0;
  Time::unscaledDeltaTime = 0;
  for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->OnInput();
  for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->OnPausedFrame(realDeltaSeconds);
  for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->OnRender();
}

// Reasons are bits, not a count, so setting one twice needs a single clear. With Focus and
// FullScreenAd set the value is 3; clearing Focus leaves 2, still paused.
void World::SetPaused(PauseReason reason, bool paused) {
  if (paused)
    pauseReasons_ |= static_cast<unsigned>(reason);
  else
    pauseReasons_ &= ~static_cast<unsigned>(reason);
}

// Only queues: the object lives on until the end of the frame, or until game time reaches the
// delay, which a pause or a zero time scale holds back. If it is queued twice, the second entry
// finds a null Ref and is skipped.
void World::Destroy(GameObject* go, float delaySeconds) {
  if (!go || go->destroyed_) return;
  if (delaySeconds > 0)
    timedDestroys_.push_back({Ref<GameObject>(go), Time::timeAsDouble + delaySeconds});
  else
    destroyObjects_.emplace_back(go);
}

void World::Destroy(Component* c) {
  if (c && !c->destroyed_) destroyComponents_.emplace_back(c);
}

void World::DestroyImmediate(GameObject* go) {
  if (go) DestroyTree(go);
}

void World::DestroyImmediate(Component* c) {
  if (!c || c->destroyed_) return;
  if (dynamic_cast<Transform*>(c)) {
    Log::Error("Destroying the transform of '" + c->gameObject_->name + "' is not permitted; destroy the object.");
    return;
  }
  // Set before any handler runs, so a handler that destroys the same component again returns at
  // the top.
  c->destroyed_ = true;
  c->RefreshLive();
  if (c->awake_) c->EngineDestroy();
  // Refs turn null only after the handler has run. The memory stays until Sweep, so a caller still
  // inside one of this component's methods does not lose it.
  c->MarkDestroyed();
  // The flag keeps each object on the sweep list once, however many components it loses.
  if (GameObject* go = c->gameObject_; !go->componentsToSweep_) {
    go->componentsToSweep_ = true;
    componentSweeps_.push_back(go);
  }
  sweepNeeded_ = true;
}

void World::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  if (go->transform_->parent()) {
    Log::Warning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
    return;
  }
  // ApplyPendingScene reads this flag on roots only: a kept root keeps its whole tree, and one
  // without the flag takes its children along.
  go->dontDestroyOnLoad_ = true;
}

void World::DestroyTree(GameObject* root) {
  if (root->destroyed_) return;
  std::vector<GameObject*> tree;
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    if (g->destroyed_) continue;
    tree.push_back(g);
    for (int i = g->transform_->childCount() - 1; i >= 0; --i) stack.push_back(g->transform_->GetChild(i)->gameObject());
  }
  // The whole tree is marked before any callback, so a handler that destroys another member of it
  // finds the work already claimed.
  for (GameObject* g : tree) {
    g->destroyed_ = true;
    deadSlots_[g->slot_] = 1;
    firstDeadSlot_ = std::min(firstDeadSlot_, g->slot_);
  }
  for (GameObject* g : tree)
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      if (c->destroyed_) continue;
      c->destroyed_ = true;
      c->RefreshLive();
    }
  // Starts only when the whole tree has been through RefreshLive, so no object gets its destroy
  // call while another is still live. Components that never woke get none.
  for (GameObject* g : tree)
    for (size_t i = 0; i < g->components_.size(); ++i)
      if (g->components_[i]->awake_) g->components_[i]->EngineDestroy();
  // Only now do Refs read null: OnDestroy handlers may still compare against themselves.
  for (GameObject* g : tree) {
    for (auto& c : g->components_) c->MarkDestroyed();
    g->MarkDead();
  }
  // Only the root is unlinked, so a surviving parent no longer lists it; links inside the dead
  // tree stay as they are.
  root->transform_->DetachFromParent();
  sweepNeeded_ = true;
}

void World::ProcessTimedDestroys() {
  if (timedDestroys_.empty()) return;
  for (auto& t : timedDestroys_)
    if (t.target && t.at <= Time::timeAsDouble + 1e-6) {
      destroyObjects_.push_back(t.target);
      t.target = nullptr;
    }
  // Drops the entries just moved, and also those whose target was destroyed by other means before
  // its time.
  std::erase_if(timedDestroys_, [](const TimedDestroy& t) { return !t.target; });
}

void World::ProcessDeferredDestroys() {
  // Destroy handlers may queue more destroys; they go in this same pass.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    std::vector<Ref<GameObject>> objects;
    std::vector<Ref<Component>> components;
    objects.swap(destroyingObjects_);
    objects.swap(destroyObjects_);
    components.swap(destroyingComponents_);
    components.swap(destroyComponents_);
    // Components go before objects; when both were queued, DestroyTree then skips the component as
    // already destroyed.
    for (auto& c : components)
      if (c) DestroyImmediate(c.get());
    for (auto& go : objects)
      if (go) DestroyTree(go.get());
    objects.clear();
    components.clear();
    if (objects.capacity() > destroyingObjects_.capacity()) destroyingObjects_.swap(objects);
    if (components.capacity() > destroyingComponents_.capacity()) destroyingComponents_.swap(components);
  }
}

void World::Sweep() {
  // Behaviours that went dormant leave the per-frame list; re-enabling lists them again.
  if (pruneNeeded_ || sweepNeeded_) {
    pruneNeeded_ = false;
    auto dormant = [](Behaviour* b) {
      if (b->live_) return false;
      // Lets the behaviour be listed again when it is next enabled.
      b->listed_ = false;
      return true;
    };
    fixedUpdates_.EraseIf(dormant);
    updates_.EraseIf(dormant);
    lateUpdates_.EraseIf(dormant);
  }
  if (!sweepNeeded_) return;
  sweepNeeded_ = false;
  // Components first: their objects' memory is still there even when the object went too.
  for (GameObject* go : componentSweeps_) {
    go->componentsToSweep_ = false;
    if (!go->destroyed_)
      std::erase_if(go->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
  }
  componentSweeps_.clear();
  // firstDeadSlot_ is SIZE_MAX when no object died, so a sweep for components alone ends here.
  if (firstDeadSlot_ >= objects_.size()) return;
  // Survivors close up in their creation order; only those after the first gap move.
  size_t kept = firstDeadSlot_;
  // With A, B, C, D and B dead, the scan starts at slot 1, frees B, moves C to 1 and D to 2, and
  // leaves kept at 3.
  for (size_t i = firstDeadSlot_; i < objects_.size(); ++i) {
    if (deadSlots_[i]) {
      objects_[i].reset();
      continue;
    }
    if (kept != i) {
      objects_[kept] = std::move(objects_[i]);
      objects_[kept]->slot_ = kept;
      // The slot may still carry the mark of the dead object that was there.
      deadSlots_[kept] = 0;
    }
    ++kept;
  }
  objects_.resize(kept);
  deadSlots_.resize(kept);
  firstDeadSlot_ = SIZE_MAX;
}

void World::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes_.size())) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) +
               " couldn't be loaded because it has not been added to the build settings.");
    return;
  }
  // A later request replaces an earlier one; a bad index leaves the earlier one pending.
  pendingScene_ = buildIndex;
}

void World::LoadScene(const std::string& name) {
  // When two scenes share a name, the first in the build list wins.
  for (size_t i = 0; i < scenes_.size(); ++i)
    if (scenes_[i].name == name) {
      pendingScene_ = static_cast<int>(i);
      return;
    }
  Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings.");
}

void World::LoadSceneNow(int buildIndex) {
  LoadScene(buildIndex);
  ApplyPendingScene();
  Sweep();
}

// Empty before the first load, or when a shorter build list no longer reaches the active index.
std::string World::activeSceneName() const {
  return activeScene_ >= 0 && activeScene_ < static_cast<int>(scenes_.size()) ? scenes_[activeScene_].name : "";
}

void World::ApplyPendingScene() {
  if (!pendingScene_) return;
  int index = *pendingScene_;
  // Cleared before the handlers and the build run, so a LoadScene made by either is kept for a
  // later pass.
  pendingScene_.reset();
  std::vector<GameObject*> roots;
  for (auto& go : objects_)
    if (!go->destroyed_ && !go->dontDestroyOnLoad_ && !go->transform_->parent()) roots.push_back(go.get());
  for (GameObject* go : roots) DestroyTree(go);
  // Finishes what the old scene's handlers queued before the new scene's objects exist.
  ProcessDeferredDestroys();
  activeScene_ = index;
  // Held open around the build function, so components wake only once the whole scene stands.
  BeginBuild();
  scenes_[static_cast<size_t>(index)].build();
  EndBuild();
}

}  // namespace engine
