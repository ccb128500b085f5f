/*
 * Runs the level's HUD, from the tap that starts the run to the end screens. Buttons are bound in
 * Awake, Start finds the level master, and half a second later the upgrade labels are filled from
 * it. Once the hero's `startGame` is set, Update copies the counters, the power-up bar and the
 * track progress to the screen each frame. Upgrades are bought through one shared routine that
 * changes the master's fields and stores them. At the finish, a coroutine counts the partners down
 * while hammer pieces fly to the hero's hand.
 */
#include "game/core/InGame.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/Objects.h"
#include "engine/core/Required.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/ads/MaxMediationManager.h"
#include "game/analytics/AnalysticManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameEssentials.h"
#include "game/core/GameMaster.h"
#include "game/core/SavedData.h"
#include "game/finale/PointsGrade.h"
#include "game/player/CameraFollow.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerManager.h"
#include "game/ui/HammerSkin.h"
#include "game/ui/Haptics.h"
#include "game/ui/SceneLoader.h"
#include "game/ui/SoundHapticManager.h"
#include "game/ui/UIManager.h"
#include "game/core/EventNames.h"

using namespace engine;

namespace {

using PAS = PlayerManager::PlayerAnimationState;
using PCS = PlayerManager::PlayerControllerState;

void SetText(Text* label, const std::string& value) {
  if (label) label->text = value;
}

void SetText(const Ref<Text>& label, int value) { SetText(label.get(), std::to_string(value)); }

// The countdown of the hammer pieces: "3" while whole, "2.5" otherwise.
std::string CountText(float value) {
  // The bound keeps the cast to an integer within range; larger or fractional values take the path
  // below.
  if (value == std::floor(value) && std::fabs(value) < 1e9f)
    return std::to_string(static_cast<long long>(value));
  char buffer[32];
  // Writes the shortest text that reads back as the same float, with a dot whatever the locale. No
  // terminator is written, so the string ends at `result.ptr`.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

void Hide(GameObject* go) {
  if (go) go->SetActive(false);
}

// The hero, the screens and the camera rig a level always has beside its HUD: a missing one is
// named once in the log.
PlayerManager* TheHero() {
  return Required::Get(PlayerManager::instance.get(), "InGame", "PlayerManager::instance");
}
UIManager* TheScreens() { return Required::Get(UIManager::instance.get(), "InGame", "UIManager::instance"); }
CameraFollow* TheCamera() {
  return Required::Get(CameraFollow::instance.get(), "InGame", "CameraFollow::instance");
}

}  // namespace

InGame::InGame() {
  // Makes the method callable by name for the delayed Invoke in Start.
  RegisterMethod(kGettingDefaultValues, [this] { GettingDefaultValues(); });
}

void InGame::Awake() {
  instance = this;
  BindButtons();
}

// A missing button is logged and passed over, so the others still work. The upgrade buttons use
// press and release separately: the press shrinks them, the release restores them and buys.
void InGame::BindButtons() {
  if (Button* tap = Required::Get(tapToStartButton, "InGame", "tapToStartButton"))
    tap->onClick.AddListener(this, [this] {
      Deactivate_HelpingHand_II();
      TapToStart();
    });
  if (Button* kick = Required::Get(kickPowerButton, "InGame", "kickPowerButton")) {
    kick->onPointerDown.AddListener(this, [this] { KickPowerUp_Down(); });
    kick->onPointerUp.AddListener(this, [this] { KickPowerUp_Up(); });
  }
  if (Button* mult = Required::Get(multXPowerButton, "InGame", "multXPowerButton")) {
    mult->onPointerDown.AddListener(this, [this] { MultXPowerUp_Down(); });
    mult->onPointerUp.AddListener(this, [this] { MultXPowerUp_Up(); });
  }
  if (Button* restart = Required::Get(restartButton, "InGame", "restartButton")) restart->onClick.AddListener(this, [this] { Restart(); });
}

// The level master's execution order of -100 puts its Start ahead of this one, so the diamond
// total shown at the end has already been read from the save.
void InGame::Start() {
  gm = engine::Required::Get(GameMaster::instance.get(), "InGame", "GameMaster::instance");
  HelpingHandManager();
  Invoke(kGettingDefaultValues, 0.5f);
  SavedData* saved = SavedData::instance.get();
  // Without the SavedData object the level comes straight from the stored value, so both labels
  // still get a number.
  int level = saved ? saved->GetLevelNumberEndless() : SavedData::ReadInt("LevelNumberEndless");
  SetText(lvlTxt, level);
  SetText(txtLevelHome, level);
  AnalysticManager::Instance()->LogPlayLevel(level);
  if (MaxMediationManager* ads = MaxMediationManager::instance.get()) ads->ShowBanner();
  if (GameMaster* master = gm.get()) SetText(totalDiamondsTxt, master->totalDiamonds);
}

void InGame::HelpingHandManager() {
  if (Image* hand = handImg.get()) hand->gameObject()->SetActive(shouldHelp);
}

// Runs half a second after Start and again after each purchase. A kick power of 2 shows as "Lvl2"
// and a multiplier of 2 as "X2.0".
void InGame::GettingDefaultValues() {
  GameMaster* master = gm.get();
  if (!master) return;
  SetText(totalDiamondsTxt, master->totalDiamonds);
  SetText(unlockKickPoweTxt, master->unlockKickPower);
  SetText(unlockMultXPowerTxt, master->unlockMultXPower);
  SetText(kickPowerTxt.get(), "Lvl" + std::to_string(master->kickPower));
  SetText(multXPowerTxt.get(), "X" + std::to_string(master->MultXpower) + ".0");
  PlayerManager* hero = TheHero();
  // The partner icon takes the hero's material colour as it is at this moment; it does not follow
  // later changes by itself.
  if (Image* icon = partnerImg.get(); icon && hero && hero->skmr && hero->skmr->sharedMaterial())
    icon->SetColor(hero->skmr->sharedMaterial()->color());
}

void InGame::TapToStart() {
  Log::Info("TapToStart");
  PlayerManager* hero = TheHero();
  // This flag opens the gate at the top of Update; until it is set the counters and bars stand
  // still.
  if (hero) hero->startGame = true;
  // The button just tapped is the selected object: the start screen goes with it.
  if (EventSystem* events = World::Current().Find<EventSystem>()) Hide(events->currentSelectedGameObject());
  // Animation and control states are set together, here as at the finish, so that the hero's look
  // and his handling agree.
  if (hero) {
    hero->myPAS = PAS::Running;
    hero->myPCS = PCS::Movement;
  }
  if (GameObject* panel = playingPanel.get()) panel->SetActive(true);
}

void InGame::Update() {
  PlayerManager* hero = TheHero();
  GameMaster* master = gm.get();
  // Nothing is refreshed before the tap to start, or when the hero or the level master is gone.
  if (!hero || !hero->startGame || !master) return;

  if (master->diamondsCount >= 0) SetText(diamondsTxt, master->diamondsCount);
  // Once CreateHammer sets `isUIOver` it writes this label itself; without the check the full
  // count would overwrite its countdown.
  if (master->partnersCount >= 0 && !isUIOver) SetText(partnersTxt, master->partnersCount);

  if (Image* bar = powerUpFill.get()) {
    // The bar has two modes: draining while the power-up runs, and filling towards the share of
    // partners gathered otherwise.
    if (powerUpFilled) {
      // A full bar lasts 5 s.
      bar->SetFillAmount(bar->fillAmount() - 0.2f * Time::deltaTime);
      if (bar->fillAmount() <= 0) {
        powerUpFilled = false;
        // Without this reset the bar would climb straight back, since the filling branch reads the
        // same count.
        master->partnersPowerUpCount = 0;
        hero->BackToDefaultMaterial();
        if (ParticleSystem* speed = hero->GetSpeedEffect()) speed->Stop();
        master->Setting_Default_Skyboxs();
      }
    } else {
      float gathered = static_cast<float>(master->partnersPowerUpCount);
      // A level that asks for no partners shows a full bar once any is gathered, as the division would.
      float target = master->toObtainPowerUp != 0 ? gathered / static_cast<float>(master->toObtainPowerUp)
                                                  : (gathered > 0 ? 1.0f : 0.0f);
      // Eases towards the target rather than jumping: at 60 frames a second a step covers about a
      // sixth of the gap. With 5 of 10 partners the target is 0.5, and the first step from empty
      // reaches about 0.08.
      bar->SetFillAmount(Mathf::Lerp(bar->fillAmount(), target, 10.0f * Time::deltaTime));
    }
  }

  // Latches at the end of the track: after the ratio has reached 1 the bar is left alone, even if
  // the ratio drops again.
  if (!full) {
    CameraFollow* camera = TheCamera();
    if (Image* bar = progress.get(); bar && camera) {
      bar->SetFillAmount(camera->ratio);
      if (camera->ratio >= 1) full = true;
    }
  }
}

void InGame::KickPowerUp_Down() {
  if (RectTransform* button = kickButton.get()) button->transform()->SetLocalScale(Vector3(0.8f, 0.8f, 0.8f));
}

// The purchase happens on release. The master's fields go in by reference, so BuyUpgrade changes
// them in place.
void InGame::KickPowerUp_Up() {
  if (RectTransform* button = kickButton.get()) button->transform()->SetLocalScale(Vector3(1, 1, 1));
  if (GameMaster* master = gm.get())
    BuyUpgrade(master->kickPower, master->unlockKickPower, "KickPower", "ToUnlockKickPower");
}

void InGame::MultXPowerUp_Down() {
  if (RectTransform* button = multXButton.get())
    button->transform()->SetLocalScale(Vector3(0.8f, 0.8f, 0.8f));
}

void InGame::MultXPowerUp_Up() {
  if (RectTransform* button = multXButton.get()) button->transform()->SetLocalScale(Vector3(1, 1, 1));
  if (GameMaster* master = gm.get())
    BuyUpgrade(master->MultXpower, master->unlockMultXPower, "MultXPower", "ToUnlockMultXPower");
}

// `level` and `price` are fields of the level master, and both callers have checked that it
// exists. With 60 diamonds, level 2 and price 10, a purchase leaves 50 diamonds, level 3 and price
// 60, so the next attempt is refused.
void InGame::BuyUpgrade(int& level, int& price, const std::string& levelKey, const std::string& priceKey) {
  GameMaster* master = gm.get();
  if (master->totalDiamonds < price) return;  // no message: the button only springs back
  master->totalDiamonds -= price;  // cannot overflow: the total is at least the price, which is not negative
  // Saturating, so the value stops at the integer limit instead of wrapping to a negative level or
  // price.
  level = Mathf::SaturatingAdd(level, 1);
  price = Mathf::SaturatingAdd(price, 50);
  if (master->totalDiamonds <= 0) master->totalDiamonds = 0;
  // Level, price and total of a purchase are one step on disk.
  PlayerPrefs::Batch purchase;
  // Level and price must be stored before the total: the reload set off below reads them back into
  // the very fields changed above, and would otherwise restore the old values.
  PlayerPrefs::SetInt(levelKey, level);
  PlayerPrefs::SetInt(priceKey, price);
  // Storing the total raises "UpdateDiamonUI", whose listener reloads the level master.
  if (SavedData* saved = SavedData::instance.get()) {
    saved->SetTotalDiamonds(master->totalDiamonds);
  } else {
    PlayerPrefs::SetInt("TotalDiamonds", master->totalDiamonds);
    EventManager::TriggerEvent(EventNames::UpdateDiamonUI);
  }
  // Shows the new level, price and total at once.
  GettingDefaultValues();
  if (PlayerManager* hero = TheHero())
    if (ParticleSystem* effect = hero->pinkEffect.get()) effect->Play();
  if (SoundHapticManager* shm = GameEssentials::Sounds()) {
    shm->PlayPowerIncreaseSound();
    shm->Vibrate();
  }
}

void InGame::Restart() {
  SceneLoader* loader = SceneLoader::instance.get();
  // Without a loader, the name of the active scene serves to load the same level again.
  SceneLoader::Load(loader ? loader->GetCurrentSceneByName() : SceneManager::GetActiveScene().name);
}

void InGame::Deactivate_HelpingHand_II() {
  if (Image* hand = handImgII.get()) hand->gameObject()->SetActive(false);
  if (Text* hint = taptap.get()) hint->gameObject()->SetActive(false);
}

// Shows the fight panel and lets the player controller punch from now on.
void InGame::FightingStage() {
  if (GameObject* panel = fightingPanel.get()) panel->SetActive(true);
  if (PlayerController* controller = PlayerController::instance.get()) controller->punchNow = true;
}

void InGame::RaindowPowerUp() {
  // Switches Update to draining. It starts from whatever the bar shows, so the full 5 s need a
  // full bar.
  powerUpFilled = true;
  if (Image* flash = flashImg.get()) {
    flash->SetEnabled(true);
    // It stays transparent afterwards, so a second power-up in the level shows no flash.
    flash->DOColor(Color(1, 1, 1, 0), 1.0f).SetEase(Ease::Flash);
  }
  // Shows the rainbow look without replacing the stored theme, which Update brings back when the
  // bar is empty.
  if (GameMaster* master = gm.get())
    master->ApplyLook(master->skybox_MultColor, master->fog_skboxColor, master->waterTex);
  if (SoundHapticManager* shm = GameEssentials::Sounds()) shm->PlayPowerUpSound();
}

void InGame::PlayerHealthHandler() {
  PlayerManager* hero = TheHero();
  if (Image* bar = playerHealthBar.get(); bar && hero)
    bar->SetFillAmount(hero->myHealth / hero->totalGainedHealth);
}

void InGame::ReachEndGame() {
  // Callers may report the finish repeatedly; the guard keeps a second call from scheduling the
  // level-completed screen again.
  if (isOver) return;
  isOver = true;
  if (PlayerManager* hero = TheHero()) {
    hero->myPAS = PAS::Win;
    hero->myPCS = PCS::None;
  }
  // The 1.5 s delay leaves time to see the win pose before the screen appears.
  if (UIManager* ui = TheScreens()) ui->Invoke(UIManager::kLevelCompleted, 1.5f);
  Log::Info("EndGame");
}

// The ending with the grade cubes: besides the win pose it activates them and sends the camera to
// its end point. It leaves `isOver` as it is.
void InGame::ReachedTheEnd() {
  // No once-only guard here, unlike ReachEndGame.
  if (PlayerManager* hero = TheHero()) {
    hero->myPAS = PAS::Win;
    hero->myPCS = PCS::None;
  }
  if (PointsGrade* grade = PointsGrade::instance.get()) grade->ActivateCubes();
  if (CameraFollow* camera = TheCamera()) camera->ToEndPoint();
  if (UIManager* ui = TheScreens()) ui->Invoke(UIManager::kLevelCompleted, 1.5f);
}

Coroutine InGame::CreateHammer() {
  // The sequence may run on another component (the hero's show-case); the Ref tells us if this
  // HUD went away during a wait.
  Ref<InGame> self = this;
  // Set before the first wait, so Update stops writing the partner label for the whole countdown.
  isUIOver = true;
  GameMaster* master = gm.get();
  if (!master) co_return;
  // A separate counter for the label; the master's partner count stays unchanged. With 3 partners
  // the label goes 2, 1, 0 at steps of 0.1 s, and one piece is launched at each.
  float c = static_cast<float>(master->partnersCount);
  // `self` is tested first because `gm` is a member and may be read only while this HUD exists.
  // The count is read afresh on each round, so a change to it shortens or lengthens the loop.
  for (int i = 0; self && gm && i < gm->partnersCount; ++i) {
    Haptics::Tick();
    if (SoundHapticManager* shm = GameEssentials::Sounds()) shm->CountScore();
    co_await WaitForSeconds{0.1f};
    // The HUD may have been destroyed during the wait, and the next call would then run on a dead
    // object.
    if (!self) co_return;
    LaunchHammerPiece();
    c -= 1;
    if (Text* counter = partnersTxt.get()) {
      counter->text = CountText(c);
      counter->SetColor(kCountingDown);
    }
  }
}

void InGame::LaunchHammerPiece() {
  PlayerManager* hero = TheHero();
  HammerSkin* hand = hero ? hero->HammerHand.get() : nullptr;
  // Without a hand or a prefab no piece flies, but the countdown in CreateHammer goes on.
  if (!hand || !m_HammerPrefab) return;
  // A random point within 30 units of the hand, so the pieces gather from all around.
  Vector3 p = hand->transform()->position() + Random::insideUnitSphere() * 30.0f;
  // Mirrors points below zero upwards and adds 10, so a piece starts at a height of at least 10:
  // with the hand at 2 and an offset of -20, y goes from -18 to 28.
  p.y = std::fabs(p.y) + 10.0f;
  GameObject* piece = Instantiate(m_HammerPrefab, p, Rotation::Identity());
  if (!piece) return;
  piece->SetActive(true);
  piece->transform()->SetLocalScale(Vector3(1, 1, 1));
  // Read once at launch: the piece flies to where the target is now and does not follow a hand
  // that moves on.
  Vector3 target = hand->m_TargetPoint ? hand->m_TargetPoint->position() : hand->transform()->position();
  // Held as a Ref because the piece may be gone before the flight ends, for instance after a scene
  // change; a raw pointer would then dangle.
  Ref<GameObject> flying = piece;
  // A flight lasts 0.75 s and launches come 0.1 s apart, so several pieces are in the air
  // together, and each removes itself on arrival.
  piece->transform()->DOMove(target, 0.75f).SetEase(Ease::OutQuad).OnComplete([flying] {
    if (flying) Destroy(flying.get());
  });
}
