#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

// The panel of a lost run: one revive per level through a rewarded video, or a retry that reloads
// the level. The UI switcher picks its sub-panel on a second failure.
class LevelFailed : public engine::Behaviour {
 public:
  static inline engine::Ref<LevelFailed> instance;

  engine::Ref<engine::Image> simlyImg;
  engine::Ref<engine::Image> youloose;
  engine::Ref<engine::Button> revive;
  engine::Ref<engine::Button> retry;
  engine::Ref<engine::Button> retry2;
  std::vector<std::shared_ptr<engine::Sprite>> smilies;
  engine::Ref<engine::GameObject> panelRevive;
  engine::Ref<engine::GameObject> panelRetry;

  void Awake() override;
  void OnEnable() override;
  void Start() override;

  void Retry();
  void Revive();
  void OnSuccess();
  void OnFailed() {}

 private:
  engine::Coroutine OpeningSequence();
};
