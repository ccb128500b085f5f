/*
 * Builds particle systems in two steps: Make sets what both kinds share, then Burst or Stream adds
 * the emission, the shape and the particle limit. The caller has to start them, since playOnAwake
 * is off.
 */
#include "game/scenes/EffectPrefabs.h"

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"

using namespace engine;

namespace {

// The given speed, size and lifetime are upper bounds: a speed of 6 spreads from 3.6 to 6.
// Particles are simulated in world space, so those already emitted stay behind when the parent
// moves.
ParticleSystem* Make(Transform* parent, const std::string& name, const Color& color, float speed, float size,
                     float lifetime) {
  auto* ps = GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->startSpeed = MinMaxFloat(speed * 0.6f, speed);
  ps->startSize = MinMaxFloat(size * 0.7f, size);
  ps->startLifetime = MinMaxFloat(lifetime * 0.7f, lifetime);
  Color light = Color::Lerp(color, Color::white(), 0.4f);
  ps->startColor = MinMaxColor(color, light);
  ps->colorOverLifetime.enabled = true;
  ps->colorOverLifetime.end = Color(1, 1, 1, 0);
  ps->sizeOverLifetime.enabled = true;
  ps->sizeOverLifetime.end = 0.3f;
  ps->simulationSpace = ParticleSystemSimulationSpace::World;
  return ps;
}

}  // namespace

ParticleSystem* EffectPrefabs::Burst(Transform* parent, const std::string& name, const Color& color, int count,
                                     float speed, float size, float lifetime) {
  ParticleSystem* ps = Make(parent, name, color, speed, size, lifetime);
  ps->loop = false;
  ps->duration = lifetime;
  ps->emissionRateOverTime = 0;
  ps->bursts = {ParticleBurst{0, count}};
  ps->shape.type = ParticleShapeType::Sphere;
  ps->shape.radius = 0.5f;
  ps->gravityModifier = 0.4f;
  ps->maxParticles = count;
  return ps;
}

ParticleSystem* EffectPrefabs::Stream(Transform* parent, const std::string& name, const Color& color, float rate,
                                      float speed, float size, float lifetime) {
  ParticleSystem* ps = Make(parent, name, color, speed, size, lifetime);
  ps->loop = true;
  ps->duration = 1;
  ps->emissionRateOverTime = rate;
  ps->shape.type = ParticleShapeType::Cone;
  ps->shape.angle = 20;
  // Rate times lifetime is about the number alive at once, and 8 more are allowed to spare: the
  // camera's wind, at 40 a second for up to 0.45 seconds, gets 18 + 8 = 26.
  ps->maxParticles = static_cast<int>(rate * lifetime) + 8;
  return ps;
}
