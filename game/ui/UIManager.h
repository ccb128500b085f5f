#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class InGame;
class LevelCompleted;
class LevelFailed;

// The UI switcher of a level scene: HUD, level-completed panel or level-failed panel. It banks a won
// level's reward and advances the saved counters, keeps the diamond counter, hides the shop button
// in the first levels and decides whether the rating prompt is shown.
//
// "LevelCompleted" is callable by name: the run controller schedules it 1.5 s after a win with
//   UIManager::instance->Invoke(UIManager::kLevelCompleted, 1.5f);
class UIManager : public engine::Behaviour {
 public:
  // Methods and sequences called by name (delayed calls, animation events, other components).
  static constexpr const char* kLevelCompleted = "LevelCompleted";

  static inline engine::Ref<UIManager> instance;

  engine::Ref<engine::GameObject> ingameObj;
  engine::Ref<engine::GameObject> levelcompleteObj;
  engine::Ref<engine::GameObject> levelfailObj;
  engine::Ref<engine::GameObject> revivePanel;
  engine::Ref<engine::GameObject> retryPanel;
  engine::Ref<engine::GameObject> m_PanelRating;
  engine::Ref<InGame> inGame;
  engine::Ref<::LevelFailed> levelfailed;
  engine::Ref<::LevelCompleted> levelcompleted;
  engine::Ref<engine::Text> totalDiamondsTxt;
  engine::Ref<engine::GameObject> ButtonShop;
  bool isRevived = false;

  UIManager();
  void Awake() override;
  void Start() override;

  void LevelCompleted();
  void LevelFailed();
  void Revive();
  void UpdateDiamondUI();
  void CheckRatingShowing();
};
