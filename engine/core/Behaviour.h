#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/MessageList.h"

namespace engine {

class Collider;

// A scripted component: the life-cycle calls, delayed calls by name and timed sequences.
class Behaviour : public Component {
 public:
  // The life cycle, as the engine calls it.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The engine calls only the per-frame messages a script defines: a script type that does not
  // define one is never listed for it, and the empty base versions note that they were reached
  // (by a script the engine could not see through) and the world stops calling them.
  virtual void FixedUpdate() { ReachedEmpty(kEmptyFixedUpdate); }
  virtual void Update() { ReachedEmpty(kEmptyUpdate); }
  virtual void LateUpdate() { ReachedEmpty(kEmptyLateUpdate); }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerStay(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}

  // Lower runs earlier, for Start and the per-frame calls; equal orders run in creation order.
  virtual int DefaultExecutionOrder() const { return 0; }

  bool isActiveAndEnabled() const { return isLive(); }
  bool hasStarted() const { return started_; }

  // Calls the method registered under `methodName` after `seconds` of scaled time, even while this
  // behaviour is disabled; dropped if its object is destroyed first.
  // The name is a view: a script's name constant reaches the delayed calls without a string made
  // for it on every call.
  void Invoke(std::string_view methodName, float seconds);
  void InvokeRepeating(std::string_view methodName, float seconds, float repeatRate);
  void CancelInvoke();
  void CancelInvoke(const std::string& methodName);
  bool IsInvoking(const std::string& methodName) const;

  CoroutineHandle StartCoroutine(Coroutine routine);
  CoroutineHandle StartCoroutine(const std::string& routineName);
  void StopCoroutine(const CoroutineHandle& handle);
  void StopCoroutine(const std::string& routineName);
  void StopAllCoroutines();

  // Looked up by Invoke and by the animator's events.
  bool CallMethod(const std::string& methodName);
  bool HasMethod(std::string_view methodName) const {
    return names_ && names_->methods.find(methodName) != names_->methods.end();
  }
  // As animation events call: a method registered with a parameter gets the value of its type, a
  // parameterless one ignores the values. False when neither kind is registered under the name.
  bool CallMethod(const std::string& methodName, float floatValue, int intValue,
                  const std::string& stringValue);

 protected:
  // Makes a method callable by name (Invoke, animation events).
  void RegisterMethod(const std::string& methodName, std::function<void()> method);
  // Methods that take an animation event's float, int or string parameter; distinct names keep a
  // lambda taking float from also matching int.
  void RegisterFloatMethod(const std::string& methodName, std::function<void(float)> method);
  void RegisterIntMethod(const std::string& methodName, std::function<void(int)> method);
  void RegisterStringMethod(const std::string& methodName, std::function<void(const std::string&)> method);
  // Makes a sequence startable by name.
  void RegisterCoroutine(const std::string& routineName, std::function<Coroutine()> factory);

  void EngineAwake() override;
  void EngineBecameLive() override;
  void EngineBecameDormant() override;
  void EngineDestroy() override;

 private:
  friend class World;
  friend class MessageList;
  template <class T>
  friend void BindMessages(T* behaviour);
  // The flags the world reads for every behaviour every frame come first, on the same cache line as
  // the object's own header and its live flag.
  bool started_ = false;
  bool startQueued_ = false;
  bool listed_ = false;  // in the world's per-frame list, or waiting to join it
  static constexpr unsigned kFixedUpdateMessage = MessageList::kFixedUpdate, kUpdateMessage = MessageList::kUpdate,
                            kLateUpdateMessage = MessageList::kLateUpdate;
  static constexpr unsigned kEmptyFixedUpdate = 1u << kFixedUpdateMessage, kEmptyUpdate = 1u << kUpdateMessage,
                            kEmptyLateUpdate = 1u << kLateUpdateMessage;
  uint8_t emptyMessages_ = 0;
  // No listed behaviour has its message's empty bit set when a walk begins: a type that lacks the
  // message is never listed, and one that reaches the empty version leaves right after that walk.
  bool Due() const { return isLive() && started_; }

  // How a run of behaviours of this one's script type gets each per-frame message: one function
  // per type and message, set when the component is added.
  struct MessageRuns {
    MessageList::RunCall run[3];
  };
  static const MessageRuns kVirtualRuns;
  const MessageRuns* calls_ = &kVirtualRuns;
  template <unsigned Message>
  static void CallVirtual(Behaviour* const* items, size_t count);
  template <class T, unsigned Message>
  static void CallDirect(Behaviour* const* items, size_t count);
  // The direct calls where the type's method can be named from here (a private override cannot).
  template <class T, unsigned Message>
  static constexpr MessageList::RunCall RunFor();
  // Set by an empty base message during the world's walk, so the walk knows to prune its list
  // without reading each behaviour again after its call.
  static inline bool emptyMessageReached = false;
  void ReachedEmpty(unsigned message) {
    emptyMessages_ |= message;
    emptyMessageReached = true;
  }
  // Found by a view of the name too, without a string made for the lookup.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  // What a script registers by name, made on its first registration: a behaviour that registers
  // nothing carries one pointer instead of three tables, and its own fields sit right after the
  // flags above, so the per-frame walk finds both in one or two cache lines.
  struct Names {
    std::unordered_map<std::string, std::function<void()>, NameHash, std::equal_to<>> methods;
    std::unordered_map<std::string, std::function<void(float, int, const std::string&)>> valueMethods;
    std::unordered_map<std::string, std::function<Coroutine()>> routines;
  };
  Names& names();
  std::unique_ptr<Names> names_;
};

template <unsigned Message>
void Behaviour::CallVirtual(Behaviour* const* items, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = items[i];
    if (!b->Due()) continue;
    if constexpr (Message == kFixedUpdateMessage)
      b->FixedUpdate();
    else if constexpr (Message == kUpdateMessage)
      b->Update();
    else
      b->LateUpdate();
  }
}

template <class T, unsigned Message>
void Behaviour::CallDirect(Behaviour* const* items, size_t count) {
  // Every item is a T: a qualified call needs no vtable and lets the method inline into the loop.
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = items[i];
    if (!b->Due()) continue;
    T* t = static_cast<T*>(b);
    if constexpr (Message == kFixedUpdateMessage)
      t->T::FixedUpdate();
    else if constexpr (Message == kUpdateMessage)
      t->T::Update();
    else
      t->T::LateUpdate();
  }
}

template <class T, unsigned Message>
constexpr MessageList::RunCall Behaviour::RunFor() {
  if constexpr (Message == kFixedUpdateMessage && requires(Behaviour* b) { static_cast<T*>(b)->T::FixedUpdate(); })
    return &CallDirect<T, Message>;
  else if constexpr (Message == kUpdateMessage && requires(Behaviour* b) { static_cast<T*>(b)->T::Update(); })
    return &CallDirect<T, Message>;
  else if constexpr (Message == kLateUpdateMessage && requires(Behaviour* b) { static_cast<T*>(b)->T::LateUpdate(); })
    return &CallDirect<T, Message>;
  else
    return &CallVirtual<Message>;
}

// Called by AddComponent for every behaviour, with its exact type.
template <class T>
void BindMessages(T* behaviour) {
  static constexpr Behaviour::MessageRuns runs = {{Behaviour::RunFor<T, Behaviour::kFixedUpdateMessage>(),
                                                   Behaviour::RunFor<T, Behaviour::kUpdateMessage>(),
                                                   Behaviour::RunFor<T, Behaviour::kLateUpdateMessage>()}};
  behaviour->calls_ = &runs;
  // A message no script in T's line defines is the base's empty one: T is never listed for it.
  // One that cannot be named from here (a private override) counts as defined.
  using Empty = void (Behaviour::*)();
  if constexpr (requires { &T::FixedUpdate; })
    if constexpr (std::is_same_v<decltype(&T::FixedUpdate), Empty>) behaviour->emptyMessages_ |= Behaviour::kEmptyFixedUpdate;
  if constexpr (requires { &T::Update; })
    if constexpr (std::is_same_v<decltype(&T::Update), Empty>) behaviour->emptyMessages_ |= Behaviour::kEmptyUpdate;
  if constexpr (requires { &T::LateUpdate; })
    if constexpr (std::is_same_v<decltype(&T::LateUpdate), Empty>) behaviour->emptyMessages_ |= Behaviour::kEmptyLateUpdate;
}

}  // namespace engine
