/*
 * Runs an animator controller's state machine for one object: it advances playback, fires clip
 * events, takes transitions and writes the blended pose. Public calls first bind the assigned
 * controller, which copies its parameters and enters the default state. Update then moves
 * current_, and next_ during a transition, through Advance, records the step in normalized time
 * for exit-time tests, looks for a transition and writes the pose. Event handlers may call back
 * into the animator, so generation_ counts every restart and lets a running Advance notice that
 * its state was replaced.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace engine {

// --- binding -------------------------------------------------------------------------------------

void Animator::EngineAwake() { EnsureBound(); }

void Animator::EngineBecameLive() {
  // A controller swapped while dormant needs no reset here, because EnsureBound will rebind and
  // reset on the next use.
  if (wasDormant_ && !keepAnimatorStateOnDisable && bound_ == runtimeAnimatorController) ResetMachine();
  wasDormant_ = false;
  World::Current().Get<AnimatorSystem>().Add(this);
}

void Animator::EngineBecameDormant() {
  wasDormant_ = true;
  if (auto* system = World::Current().Find<AnimatorSystem>()) system->Remove(this);
}

// Compares controllers on each call, so a new assignment takes effect at the next use. Returns
// false for no controller and for one without states.
bool Animator::EnsureBound() {
  if (bound_ != runtimeAnimatorController) Rebind();
  return bound_ && bound_->stateCount() > 0;
}

bool Animator::Bound() const {
  // Binding is lazy so content may assign the controller after the component woke.
  return const_cast<Animator*>(this)->EnsureBound();
}

// bound_ must be set before ResetMachine, which reads the parameters and the default state from
// it.
void Animator::Rebind() {
  bound_ = runtimeAnimatorController;
  pose_.Clear();
  if (bound_ && bound_->stateCount() > 0) pose_.Bind(transform(), *bound_);
  ResetMachine();
}

void Animator::ResetMachine() {
  // Tells an Advance still on the call stack, inside an event handler, that its playback no longer
  // counts.
  ++generation_;
  parameters_.clear();
  inTransition_ = false;
  current_ = Playback{};
  next_ = Playback{};
  if (!bound_) return;
  for (const AnimatorControllerParameter& p : bound_->parameters()) {
    const bool isTrigger = p.type == AnimatorControllerParameterType::Trigger;
    // Triggers start unset whatever default the controller gives them.
    parameters_.push_back({p.name, p.type, p.defaultFloat, p.defaultInt, isTrigger ? false : p.defaultBool});
  }
  // Without states the clamp below would have an upper bound of -1, below its lower bound.
  if (bound_->stateCount() == 0) return;
  Enter(current_, std::clamp(bound_->defaultState(), 0, bound_->stateCount() - 1), 0);
}

// The full text is the key, so a bad name polled every frame logs once, while another name still
// gets its own warning. Resetting or rebinding does not clear the list.
void Animator::WarnOnce(const std::string& message) const {
  if (std::find(warned_.begin(), warned_.end(), message) != warned_.end()) return;
  warned_.push_back(message);
  Log::Warning(message);
}

// --- parameters ----------------------------------------------------------------------------------

const Animator::Parameter* Animator::FindParameter(const std::string& name) const {
  for (const Parameter& p : parameters_)
    if (p.name == name) return &p;
  return nullptr;
}

Animator::Parameter* Animator::FindParameter(const std::string& name) {
  return const_cast<Parameter*>(std::as_const(*this).FindParameter(name));
}

const Animator::Parameter* Animator::Lookup(const std::string& name,
                                            AnimatorControllerParameterType type) const {
  if (!bound_) {
    WarnOnce("Animator on '" + gameObject()->name + "' is not playing a controller.");
    return nullptr;
  }
  const Parameter* p = FindParameter(name);
  // A parameter of another type counts as missing, so SetFloat on a bool warns and changes
  // nothing.
  if (!p || p->type != type) {
    WarnOnce("Animator on '" + gameObject()->name + "': parameter '" + name + "' does not exist.");
    return nullptr;
  }
  return p;
}

Animator::Parameter* Animator::ParameterFor(const std::string& name, AnimatorControllerParameterType type) {
  // Binding has to come before the write, since a later rebind would replace the value with the
  // controller's default.
  EnsureBound();
  return const_cast<Parameter*>(Lookup(name, type));
}

void Animator::SetTrigger(const std::string& name) {
  if (Parameter* p = ParameterFor(name, AnimatorControllerParameterType::Trigger)) p->boolValue = true;
}

void Animator::ResetTrigger(const std::string& name) {
  if (Parameter* p = ParameterFor(name, AnimatorControllerParameterType::Trigger)) p->boolValue = false;
}

void Animator::SetFloat(const std::string& name, float value) {
  if (Parameter* p = ParameterFor(name, AnimatorControllerParameterType::Float)) p->floatValue = value;
}

void Animator::SetBool(const std::string& name, bool value) {
  if (Parameter* p = ParameterFor(name, AnimatorControllerParameterType::Bool)) p->boolValue = value;
}

void Animator::SetInteger(const std::string& name, int value) {
  if (Parameter* p = ParameterFor(name, AnimatorControllerParameterType::Int)) p->intValue = value;
}

float Animator::GetFloat(const std::string& name) const {
  Bound();
  const Parameter* p = Lookup(name, AnimatorControllerParameterType::Float);
  return p ? p->floatValue : 0.0f;
}

bool Animator::GetBool(const std::string& name) const {
  Bound();
  const Parameter* p = Lookup(name, AnimatorControllerParameterType::Bool);
  return p && p->boolValue;
}

int Animator::GetInteger(const std::string& name) const {
  Bound();
  const Parameter* p = Lookup(name, AnimatorControllerParameterType::Int);
  return p ? p->intValue : 0;
}

bool Animator::HasParameter(const std::string& name) const {
  Bound();
  return FindParameter(name) != nullptr;
}

// --- states --------------------------------------------------------------------------------------

double Animator::StateLength(int state) const {
  const AnimationClip* clip = bound_->state(state).motion.get();
  return clip && clip->length > 0 ? clip->length : 1.0;
}

double Animator::StateSpeed(int state) const {
  const AnimatorState& s = bound_->state(state);
  double v = s.speed;
  if (!s.speedParameter.empty()) {
    const Parameter* p = FindParameter(s.speedParameter);
    // A missing or non-float parameter multiplies by 1. Speed 2 with parameter 0.5 gives 1.
    v *= p && p->type == AnimatorControllerParameterType::Float ? p->floatValue : 1.0f;
  }
  // Negative speeds stop the state instead of playing it backwards.
  return std::max(0.0, v);
}

void Animator::Enter(Playback& p, int state, double normalizedTime) {
  p.state = state;
  // Converts loops to seconds: an offset of 0.25 in a 2 second clip starts at 0.5.
  p.time = normalizedTime * StateLength(state);
  // Makes the next Advance include an event lying exactly at the entry time.
  p.fresh = true;
  // Exit times are tested against current_ alone, so entering next_ must leave the step window as
  // it is.
  if (&p == &current_) stepFrom_ = stepTo_ = normalizedTime;
}

bool Animator::HasState(const std::string& stateName) const {
  return Bound() && bound_->FindState(stateName) >= 0;
}

int Animator::StateToPlay(const std::string& stateName) {
  if (!EnsureBound()) {
    WarnOnce("Animator on '" + gameObject()->name + "' is not playing a controller.");
    return -1;
  }
  const int s = bound_->FindState(stateName);
  if (s < 0)
    WarnOnce("Animator on '" + gameObject()->name + "': state '" + stateName + "' could not be found.");
  return s;
}

void Animator::Play(const std::string& stateName) {
  const int s = StateToPlay(stateName);
  // Asking for the state already playing does not restart it, so this can be called every frame.
  // During a transition the call goes through and cuts the blend. The overload with a time
  // restarts in both cases.
  if (s < 0 || (!inTransition_ && current_.state == s)) return;
  ++generation_;
  inTransition_ = false;
  Enter(current_, s, 0);
}

void Animator::Play(const std::string& stateName, float normalizedTime) {
  const int s = StateToPlay(stateName);
  if (s < 0) return;
  ++generation_;
  inTransition_ = false;
  Enter(current_, s, std::max(0.0f, normalizedTime));
}

AnimatorStateInfo Animator::InfoOf(const Playback& p) const {
  AnimatorStateInfo info;
  if (!bound_ || p.state < 0 || p.state >= bound_->stateCount()) return info;
  const AnimatorState& s = bound_->state(p.state);
  const double length = StateLength(p.state);
  info.name = s.name;
  info.length = static_cast<float>(length);
  // Whole loops are kept: 5 seconds into a 2 second clip reads 2.5.
  info.normalizedTime = static_cast<float>(p.time / length);
  info.speed = static_cast<float>(StateSpeed(p.state));
  info.loop = s.motion && s.motion->loop;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
  Bound();
  return InfoOf(current_);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo() const {
  Bound();
  // Outside a transition this reports the current state rather than an empty one.
  return InfoOf(inTransition_ ? next_ : current_);
}

// --- playback ------------------------------------------------------------------------------------

bool Animator::FireEvent(const AnimationEvent& e, const AnimationClip& clip) {
  GameObject* go = gameObject();
  bool received = false;
  // Indexed: a handler may add components to this object.
  const auto& components = go->components();
  // The size is read again on each pass, so a component added by a handler is reached by the same
  // event.
  for (size_t i = 0; i < components.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(components[i].get());
    if (!b || b->isDestroyed()) continue;
    if (b->CallMethod(e.functionName, e.floatParameter, e.intParameter, e.stringParameter)) received = true;
  }
  if (!received)
    Log::Error("Animation event '" + e.functionName + "' of clip '" + clip.name + "' has no receiver on '" +
               go->name + "'.");
  return received;
}

// Moves one playback by a step and fires the events it crosses. False means a handler replaced,
// disabled or froze the animator, and the caller must abandon the rest of its update.
bool Animator::Advance(Playback& p, double step) {
  const double from = p.time;
  const double to = from + step * StateSpeed(p.state);
  const bool includeFrom = p.fresh;
  // This flag and the time are stored before any handler runs, because a handler calling Play sets
  // both anew and a later write would undo that.
  p.fresh = false;
  p.time = to;
  // Held so an event that swaps the controller or clip cannot free what we walk.
  const std::shared_ptr<AnimationClip> clip = bound_->state(p.state).motion;
  if (!clip || clip->events().empty()) return true;
  const std::shared_ptr<AnimatorController> controller = bound_;
  const uint64_t generation = generation_;
  const Ref<Animator> self(this);
  bool carryOn = true;
  clip->ForEachEventCrossed(from, to, includeFrom, [&](const AnimationEvent& e, double at) {
    FireEvent(e, *clip);
    // self is tested first, as the other checks read members of an animator the handler may have
    // destroyed.
    if (!self || !isLive() || generation_ != generation || bound_ != controller) {
      carryOn = false;
    } else if (speed <= 0) {
      // Frozen by the handler: stop here, so the events still ahead fire once play resumes.
      p.time = at;
      carryOn = false;
    }
    return carryOn;
  });
  return carryOn;
}

bool Animator::ExitTimeCrossed(float exitTime) const {
  const double e = exitTime;
  auto crossed = [&](double at) {
    return (stepFromIncluded_ ? at >= stepFrom_ : at > stepFrom_) && at <= stepTo_;
  };
  // From 1 upwards the exit time is a single moment: 1.5 is passed once, halfway through the
  // second loop.
  if (e >= 1) return crossed(e);
  // Below 1 the exit time recurs in every loop: find the first occurrence not before stepFrom_.
  const double k = std::max(0.0, std::ceil(stepFrom_ - e));
  // The second test covers a first occurrence that equals an excluded stepFrom_. With exit time
  // 0.25 and a step from 2.25 to 3.3, k is 2 and 2.25 does not count, but 3.25 does.
  return crossed(k + e) || crossed(k + 1 + e);
}

// Every condition must hold, along with the exit time if there is one. A transition with neither
// never fires.
bool Animator::Holds(const AnimatorStateTransition& t) const {
  if (t.destinationState < 0 || t.destinationState >= bound_->stateCount()) return false;
  if (!t.hasExitTime && t.conditions.empty()) return false;
  if (t.hasExitTime && !ExitTimeCrossed(t.exitTime)) return false;
  for (const AnimatorCondition& c : t.conditions) {
    const Parameter* p = FindParameter(c.parameter);
    if (!p) return false;
    const bool isInt = p->type == AnimatorControllerParameterType::Int;
    const double value = isInt ? p->intValue : p->floatValue;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        ok = (p->type == AnimatorControllerParameterType::Trigger ||
              p->type == AnimatorControllerParameterType::Bool) &&
             p->boolValue;
        break;
      case AnimatorConditionMode::IfNot:
        ok = p->type == AnimatorControllerParameterType::Bool && !p->boolValue;
        break;
      case AnimatorConditionMode::Greater:
        ok = value > c.threshold;
        break;
      case AnimatorConditionMode::Less:
        ok = value < c.threshold;
        break;
      case AnimatorConditionMode::Equals:
        // The threshold is a float, so it is rounded to the nearest integer first: 2.6 matches 3.
        // Parameters of other types fail both equality modes.
        ok = isInt && p->intValue == std::lround(c.threshold);
        break;
      case AnimatorConditionMode::NotEqual:
        ok = isInt && p->intValue != std::lround(c.threshold);
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// Any-state transitions go before the state's own, and within each list the first that holds wins.
const AnimatorStateTransition* Animator::FindTransition() const {
  for (const AnimatorStateTransition& t : bound_->anyStateTransitions()) {
    // Without this check a condition that stays true would restart the state on every update.
    if (t.destinationState == current_.state && !t.canTransitionToSelf) continue;
    if (Holds(t)) return &t;
  }
  for (const AnimatorStateTransition& t : bound_->state(current_.state).transitions)
    if (Holds(t)) return &t;
  return nullptr;
}

void Animator::Begin(const AnimatorStateTransition& t) {
  // Triggers are used up only here, when a transition is taken; one that was tested without
  // success stays set for later updates.
  for (const AnimatorCondition& c : t.conditions)
    if (Parameter* p = FindParameter(c.parameter); p && p->type == AnimatorControllerParameterType::Trigger)
      p->boolValue = false;
  // An instant switch skips the blend, which also keeps a zero duration out of WritePose's
  // division.
  if (t.duration <= 0) {
    Enter(current_, t.destinationState, t.offset);
    return;
  }
  Enter(next_, t.destinationState, t.offset);
  inTransition_ = true;
  transitionDuration_ = t.duration;
  transitionElapsed_ = 0;
}

void Animator::WritePose() {
  if (inTransition_) {
    // After 0.1 of a 0.25 second transition the next state weighs 0.4.
    const float w = static_cast<float>(std::clamp(transitionElapsed_ / transitionDuration_, 0.0, 1.0));
    pose_.Write(*bound_, current_.state, current_.time, next_.state, next_.time, w);
  } else {
    pose_.Write(*bound_, current_.state, current_.time, -1, 0, 0);
  }
}

void Animator::Update(float deltaTime) {
  if (!EnsureBound()) return;
  if (!(speed > 0) || !(deltaTime > 0)) return;  // frozen; NaN counts as frozen too
  // Animator speed scales the transition clock as well as both states; a state's own speed affects
  // only its playback.
  const double step = static_cast<double>(deltaTime) * speed;
  if (inTransition_) {
    if (!Advance(current_, step)) return;
    // Both values are saved first because Advance moves the time and clears the flag.
    const double nextFrom = next_.time;
    const bool nextIncluded = next_.fresh;
    if (!Advance(next_, step)) return;
    transitionElapsed_ += step;
    if (transitionElapsed_ >= transitionDuration_) {
      // The finished blend hands over next_ with its time intact. The step window is then taken
      // from next_'s own movement, so an exit time it crossed in this update can still fire below.
      current_ = next_;
      inTransition_ = false;
      const double length = StateLength(current_.state);
      stepFrom_ = nextFrom / length;
      stepTo_ = current_.time / length;
      stepFromIncluded_ = nextIncluded;
    }
  } else {
    const double from = current_.time;
    const bool included = current_.fresh;
    if (!Advance(current_, step)) return;
    const double length = StateLength(current_.state);
    stepFrom_ = from / length;
    stepTo_ = current_.time / length;
    stepFromIncluded_ = included;
  }
  // Transitions are not looked for during a blend, so another transition cannot interrupt it; Play
  // can.
  if (!inTransition_)
    if (const AnimatorStateTransition* t = FindTransition()) Begin(*t);
  // Writing last means an instant transition shows its new state in the same update.
  WritePose();
}

}  // namespace engine
