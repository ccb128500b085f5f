#pragma once
// engine/fx: particle systems (bursts, streams, shapes, colour and size over lifetime), simulated in
// the late frame.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/fx/ColorOverLifetime.h"
#include "engine/fx/MinMaxColor.h"
#include "engine/fx/MinMaxFloat.h"
#include "engine/fx/Particle.h"
#include "engine/fx/ParticleBurst.h"
#include "engine/fx/ParticleRandom.h"
#include "engine/fx/ParticleShape.h"
#include "engine/fx/SizeOverLifetime.h"

namespace engine {

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

// Particles simulated on the CPU once per frame, after LateUpdate (so they start from where the
// scripts left their transforms), the same with or without a window; the renderer draws what
// particles() holds. After warm-up a frame allocates nothing.
//
// A burst fires on the frame the cycle time reaches it; a particle emitted in a frame starts ageing
// on the next, and dies on the frame its age reaches its lifetime.
//
// Play and Stop act on the systems on child objects too unless told otherwise, as the phone engine
// does. Play starts a system that is not emitting (stopped, or past the duration of a system that
// does not loop) from time 0, and leaves an emitting one alone. Stop makes isPlaying false at once;
// with StopEmitting the particles already out live their lives. A system that does not loop stops
// emitting at the end of its duration and stops playing when its last particle dies. A system on
// an inactive object does not play; deactivating one stops and clears it, and with playOnAwake it
// plays each time it becomes active.
class ParticleSystem : public Component {
 public:
  float duration = 5;  // seconds of one cycle
  bool loop = true;
  bool playOnAwake = true;
  MinMaxFloat startLifetime{5};
  MinMaxFloat startSpeed{5};
  MinMaxFloat startSize{1};
  MinMaxColor startColor;
  float gravityModifier = 0;  // times the world's gravity, 9.81 down
  ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
  int maxParticles = 1000;
  bool useUnscaledTime = false;
  // A system seeds its own generator when it starts playing: from the engine's Random, or from
  // randomSeed (then each play repeats the same particles).
  bool useAutoRandomSeed = true;
  uint32_t randomSeed = 0;

  float emissionRateOverTime = 10;  // particles per second while emitting
  std::vector<ParticleBurst> bursts;
  ParticleShape shape;
  ColorOverLifetime colorOverLifetime;
  SizeOverLifetime sizeOverLifetime;

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  // Emits `count` particles at once, playing or not.
  void Emit(int count);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  bool isStopped() const { return !playing_ && particles_.empty(); }
  // Has live particles or will make more.
  bool IsAlive() const { return emitting_ || !particles_.empty(); }
  float time() const { return static_cast<float>(time_); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  Vector3 WorldPosition(const Particle& p) const;

  // Advances by `deltaTime` seconds; the particle subsystem calls this each frame.
  void Simulate(float deltaTime);

 protected:
  void EngineBecameLive() override;
  void EngineBecameDormant() override;

 private:
  template <class F>
  void ForEachInTree(bool withChildren, F&& f);
  void PlaySelf();
  void EmitOne();
  void Age(float deltaTime);
  void EmitFor(double deltaTime);
  float Sample(const MinMaxFloat& v);
  Color Sample(const MinMaxColor& v);
  void ApplyOverLifetime(Particle& p) const;

  std::vector<Particle> particles_;
  ParticleRandom random_;
  double time_ = 0;       // seconds into the current cycle
  double rateCarry_ = 0;  // the fraction of a particle owed by the emission rate
  bool playing_ = false;
  bool emitting_ = false;
  bool fresh_ = false;  // played and not yet stepped: a burst at time 0 is still due
  int drawSlot_ = -1;
};

}  // namespace engine
