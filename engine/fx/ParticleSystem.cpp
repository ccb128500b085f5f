/*
 * Runs one particle system from activation to its last particle. Becoming live registers it with
 * the simulation and the draw list, and Simulate then ages the existing particles before emitting
 * new ones. The timeline (time_, rateCarry_, fresh_) is reset by PlaySelf and advanced by EmitFor,
 * while bursts, rate and manual emission all end in EmitOne, where the particle cap is enforced.
 * Random draws come from one generator per system, so their order decides what a fixed seed
 * produces.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSimulation.h"
#include "engine/platform/Random.h"

namespace engine {

namespace {

constexpr float kGravity = 9.81f;
// A step never replays more cycles than this, however short the duration.
constexpr int kMaxCyclesPerStep = 16;

}  // namespace

// Calls f on this system first, then on those below it. Inactive children are visited too, so f
// must check for activity itself, as PlaySelf does.
template <class F>
void ParticleSystem::ForEachInTree(bool withChildren, F&& f) {
  f(this);
  if (!withChildren) return;
  // Depth-first over the descendants, without building a list.
  auto visit = [&](auto&& self, Transform* t) -> void {
    for (int i = 0; i < t->childCount(); ++i) {
      GameObject* child = t->GetChild(i)->gameObject();
      if (child->isDestroyed()) continue;
      const auto& components = child->components();
      for (size_t k = 0; k < components.size(); ++k)
        if (auto* ps = dynamic_cast<ParticleSystem*>(components[k].get()); ps && !ps->isDestroyed()) f(ps);
      self(self, child->transform());
    }
  };
  visit(visit, transform());
}

void ParticleSystem::EngineBecameLive() {
  World::Current().Get<ParticleSimulation>().Add(this);
  // Room for as many particles as the settings can have out at once, made now rather than
  // doubling its way up during the first plays.
  const double lifetime = std::max(0.0f, std::max(startLifetime.min, startLifetime.max));
  double burst = 0;
  for (const ParticleBurst& b : bursts) burst += std::max(0, b.count);
  // Cycles whose bursts can be alive together. With duration 5, lifetime 5, rate 10 and one burst
  // of 30 this gives 2 cycles, so 50 + 60 + 1 = 111 places.
  const double cycles = duration > 0 ? std::ceil(lifetime / duration) + 1 : 1;
  const double expected = std::max(0.0f, emissionRateOverTime) * lifetime + burst * cycles + 1;
  particles_.reserve(static_cast<size_t>(std::clamp(expected, 0.0, static_cast<double>(std::max(maxParticles, 0)))));
  DrawList::Join(this, DrawList::Kind::Particles, drawSlot_);
  if (playOnAwake) PlaySelf();
}

void ParticleSystem::EngineBecameDormant() {
  playing_ = emitting_ = false;
  particles_.clear();
  if (auto* simulation = World::Current().Find<ParticleSimulation>()) simulation->Remove(this);
  DrawList::Leave(drawSlot_);
}

void ParticleSystem::Play(bool withChildren) {
  ForEachInTree(withChildren, [](ParticleSystem* ps) { ps->PlaySelf(); });
}

void ParticleSystem::PlaySelf() {
  if (isDestroyed() || !gameObject()->activeInHierarchy() || emitting_) return;
  playing_ = emitting_ = true;
  time_ = 0;
  rateCarry_ = 0;
  fresh_ = true;
  random_.Seed(useAutoRandomSeed ? static_cast<uint32_t>(Random::Range(1, 0x7fffffff)) : randomSeed);
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ForEachInTree(withChildren, [behavior](ParticleSystem* ps) {
    // Simulate does not look at playing_, so particles left by StopEmitting go on ageing until
    // they die.
    ps->playing_ = ps->emitting_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps->particles_.clear();
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEachInTree(withChildren, [](ParticleSystem* ps) { ps->particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
  return simulationSpace == ParticleSystemSimulationSpace::World ? p.position
                                                                 : transform()->TransformPoint(p.position);
}

float ParticleSystem::Sample(const MinMaxFloat& v) {
  // A constant draws no random number, so turning one into a range shifts every later draw of a
  // seeded play.
  return v.isConstant() ? v.min : random_.Range(v.min, v.max);
}

Color ParticleSystem::Sample(const MinMaxColor& v) {
  // One draw serves all four channels, which keeps the result on the straight blend between the
  // two colours.
  return v.isConstant() ? v.min : Color::LerpUnclamped(v.min, v.max, random_.Value());
}

void ParticleSystem::ApplyOverLifetime(Particle& p) const {
  const float t = std::clamp(p.normalizedAge(), 0.0f, 1.0f);
  // Starts again from the birth values on each call, otherwise the factors would compound from
  // frame to frame.
  p.size = p.startSize;
  if (sizeOverLifetime.enabled)
    p.size *= sizeOverLifetime.start + (sizeOverLifetime.end - sizeOverLifetime.start) * t;
  p.color = p.startColor;
  if (colorOverLifetime.enabled) {
    const Color k = Color::LerpUnclamped(colorOverLifetime.start, colorOverLifetime.end, t);
    p.color = Color(p.color.r * k.r, p.color.g * k.g, p.color.b * k.b, p.color.a * k.a);
  }
}

void ParticleSystem::EmitOne() {
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Particle p;
  Vector3 direction;
  shape.Sample(random_, p.position, direction);
  p.lifetime = Sample(startLifetime);
  const float speed = Sample(startSpeed);
  p.startSize = Sample(startSize);
  p.startColor = Sample(startColor);
  // World-space particles take the transform once, at birth, and do not follow it afterwards;
  // local ones get it in WorldPosition.
  if (simulationSpace == ParticleSystemSimulationSpace::World) {
    p.position = transform()->TransformPoint(p.position);
    direction = transform()->TransformDirection(direction);
  }
  p.velocity = direction * speed;
  ApplyOverLifetime(p);
  particles_.push_back(p);
}

void ParticleSystem::Age(float dt) {
  Vector3 gravity(0, -kGravity * gravityModifier, 0);
  // Gravity points down in the world, so local particles need it turned into the system's own
  // axes.
  if (gravityModifier != 0 && simulationSpace == ParticleSystemSimulationSpace::Local)
    gravity = transform()->InverseTransformDirection(gravity);
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // Order carries no meaning, so the last particle fills the gap.
      p = particles_.back();
      particles_.pop_back();
      // The index stays put because the particle moved into this place has not been aged yet.
      continue;
    }
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    ApplyOverLifetime(p);
    ++i;
  }
}

void ParticleSystem::EmitFor(double dt) {
  // The floor keeps a zero or negative duration from giving a cycle that never advances.
  const double cycle = std::max(static_cast<double>(duration), 1e-3);
  double from = time_;
  double to = time_ + dt;
  // As with animation events: a burst fires on the frame its time is reached, (from, to]; a
  // cycle's start counts on the first step after Play and on each wrap.
  bool includeFrom = fresh_;
  fresh_ = false;
  double emittingFor = 0;
  // Each pass covers one stretch of a cycle. With a looping duration of 5, time 4.9 and a step of
  // 0.2, the first pass covers (4.9, 5] and the second [0, 0.1], leaving time_ at 0.1.
  for (int cycles = 0;; ++cycles) {
    const double end = std::min(to, cycle);
    for (const ParticleBurst& b : bursts)
      if ((includeFrom ? b.time >= from : b.time > from) && b.time <= end) Emit(b.count);
    emittingFor += end - from;
    // Landing exactly on the cycle's end also wraps, so a burst at time 0 fires in this step; the
    // next step starts from an exclusive 0 and does not repeat it.
    if (to < cycle) break;
    if (!loop) {
      emitting_ = false;
      to = cycle;
      break;
    }
    from = 0;
    to -= cycle;
    includeFrom = true;
    // Drops the remaining whole cycles, so the next pass is the last; their bursts and rate
    // emission are skipped.
    if (cycles + 1 >= kMaxCyclesPerStep) to = std::fmod(to, cycle);
  }
  time_ = to;
  rateCarry_ += emissionRateOverTime * emittingFor;
  // At rate 10 and steps of 0.25 s, 2.5 are owed: 2 are emitted and 0.5 is carried, so the next
  // step emits 3.
  const double whole = std::floor(rateCarry_);
  rateCarry_ -= whole;
  Emit(static_cast<int>(whole));
}

void ParticleSystem::Simulate(float deltaTime) {
  // Written as a negation so that NaN is rejected along with zero and negative steps.
  if (!(deltaTime > 0)) return;
  if (!particles_.empty()) Age(deltaTime);
  if (emitting_) EmitFor(deltaTime);
  if (!emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace engine
