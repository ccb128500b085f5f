#pragma once
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

class PanelNewHammer;

// The panel that closes a won level: the level's diamonds, the progress towards the next hammer
// skin, the bonus video worth 2000 diamonds, and the way on to the next level.
class LevelCompleted : public engine::Behaviour {
 public:
  // Methods and sequences called by name (delayed calls, animation events, other components).
  static constexpr const char* kShowUnlockPanel = "ShowUnlockPanel";
  static constexpr const char* kShowWatchButton = "ShowWatchButton";

  static inline engine::Ref<LevelCompleted> instance;
  static constexpr int BonusDiamonds = 2000;

  engine::Ref<engine::Image> simlyImg;
  engine::Ref<engine::Image> youwin;
  engine::Ref<engine::Button> nextButtonNoAds;
  engine::Ref<engine::Button> nextBtn;
  engine::Ref<engine::Button> x3RewardButton;
  std::vector<std::shared_ptr<engine::Sprite>> smilies;
  engine::Ref<engine::GameObject> m_HammerGroup;
  engine::Ref<engine::Text> m_TextOrigin;
  engine::Ref<engine::Text> m_TextNewHammerProgress;
  engine::Ref<PanelNewHammer> m_PanelNewHammer;
  engine::Ref<engine::Animator> m_AnimatorNewHammer;
  engine::Ref<engine::Image> m_ImageNewHammer;
  engine::Ref<engine::Image> m_ImageNewHammerBlack;
  std::vector<std::shared_ptr<engine::Sprite>> m_HammerSprites;
  int diamondCount = 0;

  LevelCompleted();
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

  void Setup();
  void Next();
  void X3Reward();
  void OnRewardSuccess();
  void OnRewardFailed() {}
  void ShowUnlockPanel();
  void ShowWatchButton();
  std::shared_ptr<engine::Sprite> GetHammerSprite(int id) const;

  int newHammerID() const { return m_NewHammerID; }
  bool isFillingUnlock() const { return IsEnableFillUnlock; }

 private:
  engine::Coroutine OpeningSequence();
  engine::Coroutine BonusSequence();
  void LoadNextLevel();

  int scenename = 0;
  bool IsEnableFillUnlock = false;
  float FillUnlockMax = 0;
  int m_NewHammerID = -1;
};
