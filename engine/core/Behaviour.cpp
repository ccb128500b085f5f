/*
 * Connects a script to the world that runs it. Methods and coroutines are registered under names
 * in tables made on first use, and the call and start functions look them up there. Delayed calls
 * and running coroutines are kept by the current world, filed under this behaviour. Going live
 * lists the behaviour and queues its Start before OnEnable runs; going dormant tells the world
 * before OnDisable.
 */
#include "engine/core/Behaviour.h"

#include <typeinfo>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace engine {

// The entries stand in the same order as in BindMessages, which replaces this default table with
// one for the script's exact type.
const Behaviour::MessageRuns Behaviour::kVirtualRuns = {
    {&CallVirtual<kFixedUpdateMessage>, &CallVirtual<kUpdateMessage>, &CallVirtual<kLateUpdateMessage>}};

Behaviour::Names& Behaviour::names() {
  if (!names_) names_ = std::make_unique<Names>();
  return *names_;
}

void Behaviour::RegisterMethod(const std::string& methodName, std::function<void()> method) {
  names().methods[methodName] = std::move(method);
}

void Behaviour::RegisterFloatMethod(const std::string& methodName, std::function<void(float)> method) {
  // The wrapper gives float, int and string methods one signature, so they share a table;
  // registering a name again, even with another type, replaces the earlier method.
  names().valueMethods[methodName] = [m = std::move(method)](float f, int, const std::string&) { m(f); };
}

void Behaviour::RegisterIntMethod(const std::string& methodName, std::function<void(int)> method) {
  names().valueMethods[methodName] = [m = std::move(method)](float, int i, const std::string&) { m(i); };
}

void Behaviour::RegisterStringMethod(const std::string& methodName,
                                     std::function<void(const std::string&)> method) {
  names().valueMethods[methodName] = [m = std::move(method)](float, int, const std::string& s) { m(s); };
}

void Behaviour::RegisterCoroutine(const std::string& routineName, std::function<Coroutine()> factory) {
  names().routines[routineName] = std::move(factory);
}

bool Behaviour::CallMethod(const std::string& methodName) {
  if (!names_) return false;
  auto it = names_->methods.find(methodName);
  if (it == names_->methods.end()) return false;
  auto method = it->second;  // the call may register or replace methods
  method();
  return true;
}

bool Behaviour::CallMethod(const std::string& methodName, float floatValue, int intValue,
                           const std::string& stringValue) {
  if (!names_) return false;
  auto it = names_->valueMethods.find(methodName);
  // A name registered both ways reaches the value method; the parameterless one is the fallback.
  if (it == names_->valueMethods.end()) return CallMethod(methodName);
  auto method = it->second;  // the call may register or replace methods
  method(floatValue, intValue, stringValue);
  return true;
}

void Behaviour::Invoke(std::string_view methodName, float seconds) { InvokeRepeating(methodName, seconds, -1.0f); }

void Behaviour::InvokeRepeating(std::string_view methodName, float seconds, float repeatRate) {
  // Checks the parameterless table alone, so a method registered with a float, int or string
  // parameter is refused here.
  if (!HasMethod(methodName)) {
    Log::Error("Trying to Invoke method: " + gameObject()->name + "." + std::string(methodName) + " couldn't be called.");
    return;
  }
  // Stored as an absolute time: 2 seconds asked for at 12.5 fall due at 14.5. The sum is made in
  // double because a float clock gets coarse in long runs, with steps of about 0.008 s at 100000
  // s.
  World::Current().delayedCalls().Add(this, methodName, Time::timeAsDouble + seconds, repeatRate);
}

void Behaviour::CancelInvoke() { World::Current().delayedCalls().Cancel(this, nullptr); }
void Behaviour::CancelInvoke(const std::string& methodName) { World::Current().delayedCalls().Cancel(this, &methodName); }
bool Behaviour::IsInvoking(const std::string& methodName) const {
  return World::Current().delayedCalls().Has(this, methodName);
}

CoroutineHandle Behaviour::StartCoroutine(Coroutine routine) {
  // Asks about the object, not this component, so a disabled behaviour on an active object can
  // still start a coroutine.
  if (!gameObject()->activeInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the game object '" + gameObject()->name + "' is inactive!");
    return nullptr;
  }
  return World::Current().coroutines().Start(this, std::move(routine));
}

CoroutineHandle Behaviour::StartCoroutine(const std::string& routineName) {
  const std::function<Coroutine()>* factory = nullptr;
  if (names_)
    if (auto it = names_->routines.find(routineName); it != names_->routines.end()) factory = &it->second;
  if (!factory) {
    Log::Error("Coroutine '" + routineName + "' couldn't be started: no such sequence on " + gameObject()->name);
    return nullptr;
  }
  if (!gameObject()->activeInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the game object '" + gameObject()->name + "' is inactive!");
    return nullptr;
  }
  // The factory runs only after both checks, so a refused start creates no coroutine. The name
  // goes along for StopCoroutine by name; the overload taking a Coroutine passes none.
  return World::Current().coroutines().Start(this, (*factory)(), routineName);
}

void Behaviour::StopCoroutine(const CoroutineHandle& handle) { World::Current().coroutines().Stop(handle); }
void Behaviour::StopCoroutine(const std::string& routineName) {
  World::Current().coroutines().StopByName(this, routineName);
}
void Behaviour::StopAllCoroutines() { World::Current().coroutines().StopAll(this); }

void Behaviour::EngineAwake() { Awake(); }

void Behaviour::EngineBecameLive() {
  World& world = World::Current();
  if (!listed_) world.ListBehaviour(this);
  // Both flags are needed: one rules out a second Start after re-enabling, the other a second
  // queue entry while the first still waits.
  if (!started_ && !startQueued_) world.QueueStart(this);
  OnEnable();
}

void Behaviour::EngineBecameDormant() {
  // Without a current world there is no one to tell, but OnDisable still runs. The listing is left
  // as it is, since Due skips behaviours that are not live.
  if (World::HasCurrent()) World::Current().BehaviourWentDormant();
  OnDisable();
}

void Behaviour::EngineDestroy() { OnDestroy(); }

}  // namespace engine
