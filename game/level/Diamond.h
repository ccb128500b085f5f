#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystem.h"

class GameMaster;

// A collectible gem; while the colour power-up runs, nearby gems fly to the hero.
class Diamond : public engine::Behaviour {
 public:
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
