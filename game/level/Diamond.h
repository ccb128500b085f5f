#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystem.h"

class GameMaster;

// A collectible gem; while the colour power-up runs, nearby gems fly to the hero.
class Diamond : public engine::Behaviour {
 public:
  // Methods and sequences called by name (delayed calls, animation events, other components).
  static constexpr const char* kDeactivate = "Deactivate";

  engine::Ref<engine::ParticleSystem> blastEffect;

  Diamond();
  void Awake() override;
  void Start() override;
  void Update() override;
  float Distance() const;
  engine::Coroutine Deactivate();

 private:
  engine::Ref<GameMaster> gm;
};
