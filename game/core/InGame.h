#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

class GameMaster;

// The in-level HUD and the small controller around the run: start, upgrades, the power-up bar and
// its end, health, the two ways a level ends, and building the hammer from the gathered partners.
class InGame : public engine::Behaviour {
 public:
  // Methods and sequences called by name (delayed calls, animation events, other components).
  static constexpr const char* kGettingDefaultValues = "GettingDefaultValues";

  static inline engine::Ref<InGame> instance;

  engine::Ref<engine::Text> txtLevelHome, lvlTxt, taptap, totalDiamondsTxt, unlockKickPoweTxt, unlockMultXPowerTxt,
      kickPowerTxt, multXPowerTxt, diamondsTxt, partnersTxt;
  engine::Ref<engine::Image> handImg, handImgII, playerHealthBar, bossHealthBar, powerUpFill, partnerImg, flashImg;
  std::shared_ptr<engine::Sprite> handDown;
  bool shouldHelp = false;
  bool powerUpFilled = false;
  engine::Ref<engine::GameObject> tapStartPanel, playingPanel, fightingPanel;
  engine::Ref<engine::RectTransform> kickButton, multXButton;
  // The HUD's buttons; the HUD binds what each does (tap to start, the upgrades, restart).
  engine::Ref<engine::Button> tapToStartButton, kickPowerButton, multXPowerButton, restartButton;
  engine::Ref<engine::Image> progress;
  engine::Prefab m_HammerPrefab;

  InGame();
  void Awake() override;
  void Start() override;
  void Update() override;

  // Bound to the HUD's buttons.
  void TapToStart();
  void KickPowerUp_Down();
  void KickPowerUp_Up();
  void MultXPowerUp_Down();
  void MultXPowerUp_Up();
  void Restart();
  void Deactivate_HelpingHand_II();
  void FightingStage();

  // Called by other parts of the game.
  void RaindowPowerUp();
  void PlayerHealthHandler();
  void BossHealthHandler() {}
  void ReachEndGame();
  void ReachedTheEnd();
  engine::Coroutine CreateHammer();
  void GettingDefaultValues();
  void HelpingHandManager();

 private:
  // One upgrade purchase: `level` and `price` are the level master's fields stored under the keys.
  void BuyUpgrade(int& level, int& price, const std::string& levelKey, const std::string& priceKey);
  // One hammer piece of CreateHammer, flying from above the hand hammer to its target point.
  void LaunchHammerPiece();
  void BindButtons();

  float playertotalHealth = 0;
  engine::Ref<GameMaster> gm;
  bool full = false;
  bool isOver = false;
  bool isUIOver = false;
};
