/*
 * Keeps the registered particle systems and steps those that are live each late frame.
 */
#include "engine/fx/ParticleSimulation.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"

namespace engine {

void ParticleSimulation::Add(ParticleSystem* system) {
  for (const Ref<ParticleSystem>& s : systems_)
    if (s.get() == system) return;
  systems_.emplace_back(system);
}

void ParticleSimulation::Remove(ParticleSystem* system) {
  // Blanks the entry instead of erasing it, so indices stay valid if this runs during the
  // OnLateFrame loop, which sweeps out the nulls afterwards.
  for (Ref<ParticleSystem>& s : systems_)
    if (s.get() == system) s = nullptr;
}

void ParticleSimulation::OnLateFrame() {
  const size_t n = systems_.size();
  for (size_t i = 0; i < n; ++i) {
    ParticleSystem* s = systems_[i].get();
    if (!s || !s->isLive()) continue;
    s->Simulate(s->useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
  }
  std::erase_if(systems_, [](const Ref<ParticleSystem>& s) { return !s; });
}

}  // namespace engine
