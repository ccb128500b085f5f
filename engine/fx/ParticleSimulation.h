#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

namespace engine {

class ParticleSystem;

// Steps every live particle system once per frame, after LateUpdate, by the scaled frame time
// (or the unscaled one for systems that ask).
class ParticleSimulation : public Subsystem {
 public:
  static constexpr SubsystemOrder kFrameOrder = SubsystemOrder::Particles;
  void Add(ParticleSystem* system);
  void Remove(ParticleSystem* system);
  void OnLateFrame() override;
  size_t size() const { return systems_.size(); }

 private:
  std::vector<Ref<ParticleSystem>> systems_;
};

}  // namespace engine
