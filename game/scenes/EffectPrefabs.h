#pragma once
#include <string>

#include "engine/math/Color.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

// The particle effects the level's objects carry: one-shot bursts (colour changes, a diamond's
// blast, confetti) and continuous streams (lava sparks, the camera's wind).
struct EffectPrefabs {
  // A burst of `count` particles spreading from the object, not playing until asked.
  static engine::ParticleSystem* Burst(engine::Transform* parent, const std::string& name, const engine::Color& color,
                                       int count, float speed = 6, float size = 0.35f, float lifetime = 0.6f);
  // A looping stream that emits `rate` particles a second while playing.
  static engine::ParticleSystem* Stream(engine::Transform* parent, const std::string& name, const engine::Color& color,
                                        float rate, float speed = 3, float size = 0.25f, float lifetime = 0.8f);
};
