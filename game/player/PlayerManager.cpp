/*
 * Calls from the game change the hero's size, colour or health, and the code here carries the
 * change on to the body renderer, the two hammers, the HUD and the effects. Awake takes the
 * starting colour and size from the scene, and Start turns that size into health. From then on
 * Resize derives health anew whenever the size changes. Gains and losses flash a colour that
 * BackToNormalColor undoes a tenth of a second later from mainColor and shadowColor, which
 * SetMyColor renews on a colour change.
 */
#include "game/player/PlayerManager.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Objects.h"
#include "engine/core/Required.h"
#include "engine/core/Time.h"
#include "engine/tween/DOTween.h"
#include "game/core/GameEssentials.h"
#include "game/core/GameMaster.h"
#include "game/core/InGame.h"
#include "game/player/CameraFollow.h"
#include "game/player/PlayerAnimationController.h"
#include "game/player/PlayerCollision.h"
#include "game/player/PlayerController.h"
#include "game/ui/HammerSkin.h"
#include "game/ui/SoundHapticManager.h"
#include "game/ui/UIManager.h"

using namespace engine;

namespace {

HammerColor HammerColorOf(const std::string& name, bool& known) {
  known = true;
  if (name == "Green") return HammerColor::BLUE;
  if (name == "Pink") return HammerColor::PINK;
  if (name == "Yellow") return HammerColor::YELLOW;
  known = false;
  return HammerColor::PINK;
}

// The HUD, the screens and the camera rig a level always has beside its hero: a missing one is
// named once in the log.
InGame* TheHud() { return Required::Get(InGame::instance.get(), "PlayerManager", "InGame::instance"); }
UIManager* TheScreens() {
  return Required::Get(UIManager::instance.get(), "PlayerManager", "UIManager::instance");
}
CameraFollow* TheCamera() {
  return Required::Get(CameraFollow::instance.get(), "PlayerManager", "CameraFollow::instance");
}

}  // namespace

PlayerManager::PlayerManager() {
  RegisterMethod(kBackToNormalColor, [this] { BackToNormalColor(); });
  RegisterMethod(kTakingDamage, [this] { TakingDamage(); });  // the boss's delayed hit
}

// The hand hammer's scale becomes mySize, and the body's shared material gives the first myColor
// and shadowColor; without them the fields keep their defaults. The hammers are tinted after that,
// because they need myColor.
void PlayerManager::Awake() {
  instance = this;
  rb = GetComponent<Rigidbody>();
  myCollider = GetComponent<Collider>();
  myCC = GetComponent<CharacterController>();
  pointsSpr = gameObject()->GetComponentInChildren<SpriteRenderer>(true);
  skmr = gameObject()->GetComponentInChildren<SkinnedMeshRenderer>(true);
  if (skmr && skmr->sharedMaterial()) {
    myColor = skmr->sharedMaterial()->color();
    shadowColor = skmr->sharedMaterial()->GetColor("_SColor");
  }
  mainColor = myColor;
  if (HammerHand) mySize = HammerHand->transform()->localScale();
  for (HammerSkin* hammer : {HammerBack.get(), HammerHand.get()}) {
    if (!hammer) continue;
    hammer->UpdateHammer();
    hammer->UpdateColor(myColor);
  }
  playerCollision = GetComponent<PlayerCollision>();
  playerController = GetComponent<PlayerController>();
  playerAnimationController = gameObject()->GetComponentInChildren<PlayerAnimationController>(true);
}

void PlayerManager::Start() {
  gm = engine::Required::Get(GameMaster::instance.get(), "PlayerManager", "GameMaster::instance");
  myColorName = "Pink";
  myPAS = PlayerAnimationState::Idle;
  myPCS = PlayerControllerState::None;
  maxSize = Vector3(3, 3, 3);
  minSize = Vector3(1, 1, 1);
  // Health is the length of the size vector times mulRate: with size (1, 1, 1) and mulRate 1 it is
  // about 1.73, so at a damageRate of 0.5 the fourth hit is the fatal one. Awake must have set
  // mySize first.
  myHealth = totalGainedHealth = glm::length(mySize) * mulRate;
  if (CameraFollow* camera = TheCamera()) speedEffect = camera->m_WindFX.get();
  // The run tints the body and the hammers in every colour it meets: their copies are made here.
  if (skmr)
    for (const auto& material : {pinkMat, greenMat, yellowMat, raindowMat}) skmr->PrepareCopyOf(material);
  for (HammerSkin* hammer : {HammerBack.get(), HammerHand.get()})
    if (hammer) hammer->PrepareColors(raindowMat);
}

void PlayerManager::Update() {
  if (PlayerAnimationController* anim = playerAnimationController.get()) anim->currentAnimationState = myPAS;
  if (isInvunable > 0) isInvunable -= Time::deltaTime;
}

void PlayerManager::Resize() {
  if (HammerHand) HammerHand->DoScale(mySize);
  if (HammerBack) HammerBack->DoScaleWithDotween(mySize);
  // A size change always refills the health.
  myHealth = totalGainedHealth = glm::length(mySize) * mulRate;
}

// The gain sign shows even at the cap, where nothing else happens. Steps of 0.125 are exact in
// binary, so from 1 the sixteenth lands on 3 and the equality holds. Below the cap, body and
// hammers also flash by taking mainColor as their shadow colour.
void PlayerManager::IncreaseTheSize() {
  PointGained();
  // Exact equality, as designed: a step that jumps past the cap keeps growing.
  if (mySize == maxSize) return;
  InGame* hud = TheHud();
  mySize += hud && hud->powerUpFilled ? Vector3(0.03f, 0.03f, 0.03f) : increaseRate;
  Resize();
  // A power-up's material has to go on before the tint below, so that the flash is written to the
  // material now worn.
  PowerUp_Activation();
  SetBodyColor("_SColor", mainColor);
  for (HammerSkin* hammer : {HammerHand.get(), HammerBack.get()})
    if (hammer) hammer->UpdateColor("_SColor", mainColor);
  Invoke(kBackToNormalColor, 0.1f);
}

void PlayerManager::DecreaseTheSize() { DecreaseTheSize(1); }

// The sign and the dark tint appear even when no size is lost, as at exactly the minimum size or
// with a damage of zero or less. A real loss goes through Resize, which refills health to the full
// value of the smaller size.
void PlayerManager::DecreaseTheSize(int damage) {
  PointLosed();
  SettingDecreasingColor();
  Invoke(kBackToNormalColor, 0.1f);
  if (mySize == minSize) return;
  // No clamp at the minimum: a big loss may take the size below it. But a size at or below zero
  // would draw the hero and its hammers mirrored, so the loss stops at the last whole step that
  // keeps every axis positive (a power-up gain of 0.03 leaves the size off the step grid).
  const int steps = StepsThatKeepTheSizePositive(damage);
  if (steps <= 0) return;
  mySize -= increaseRate * static_cast<float>(steps);
  Resize();
}

// Counts down from the requested damage until the remaining size is above zero on all axes,
// without changing mySize. At size 1.25 and a rate of 0.125, a damage of 12 would leave -0.25 and
// 10 steps exactly zero, so the answer is 9. A negative damage counts as zero.
int PlayerManager::StepsThatKeepTheSizePositive(int damage) const {
  int steps = std::max(damage, 0);
  auto positive = [&](int n) {
    const Vector3 size = mySize - increaseRate * static_cast<float>(n);
    return size.x > 0 && size.y > 0 && size.z > 0;
  };
  while (steps > 0 && !positive(steps)) --steps;
  return steps;
}

void PlayerManager::SettingDecreasingColor() {
  const Color* tint = nullptr;
  if (myColorName == "Green") tint = &darkGreen;
  else if (myColorName == "Pink") tint = &darkPink;
  else if (myColorName == "Yellow") tint = &darkYellow;
  if (!tint) return;
  SetBodyColor("_Color", *tint);
  for (HammerSkin* hammer : {HammerHand.get(), HammerBack.get()})
    if (hammer) hammer->UpdateColor("_Color", *tint);
}

// Reads the colours when it runs, not when it was scheduled: a colour change during the delay is
// therefore kept, and several pending calls end in the same result.
void PlayerManager::BackToNormalColor() {
  SetBodyColor("_SColor", shadowColor);
  SetBodyColor("_Color", mainColor);
  for (HammerSkin* hammer : {HammerHand.get(), HammerBack.get()}) {
    if (!hammer) continue;
    hammer->UpdateColor("_SColor", shadowColor);
    hammer->UpdateColor("_Color", mainColor);
  }
}

void PlayerManager::PointGained() { ShowSign(positivePoint); }
void PlayerManager::PointLosed() { ShowSign(negativePoint); }

void PlayerManager::ShowSign(const std::shared_ptr<Sprite>& sign) {
  SpriteRenderer* spr = pointsSpr.get();
  if (!spr) return;
  // Has to come before the alpha is set: a fade still running from the last sign would go on
  // lowering it.
  DOTween::Kill(spr);  // the running colour fade
  Color opaque = spr->color();
  opaque.a = 1;
  spr->SetColor(opaque);
  spr->transform()->SetLocalPosition(Vector3(0, 5.75f, -3));
  spr->sprite = sign;
  spr->transform()->DOLocalMoveY(6.5f, 0.35f).SetEase(Ease::Flash);
  spr->DOFade(0.0f, 0.35f).SetEase(Ease::Flash);
}

// An unlisted name leaves materials and colours alone but is still stored, after which
// SettingDecreasingColor shows no tint. The name is stored before SetMyColor runs because that
// method picks the material and effect by it.
void PlayerManager::ChangeTheColor(const std::string& colorName) {
  bool known = false;
  HammerColor hammerColor = HammerColorOf(colorName, known);
  if (known) {
    SetBodyMaterial(colorName == "Green" ? greenMat : colorName == "Pink" ? pinkMat : yellowMat);
    for (HammerSkin* hammer : {HammerBack.get(), HammerHand.get()})
      if (hammer) hammer->UpdateMaterial(hammerColor);
  }
  myColorName = colorName;
  SetMyColor();
}

void PlayerManager::SetMyColor() {
  ParticleSystem* effect = nullptr;
  std::shared_ptr<Material> material;
  if (myColorName == "Green") {
    effect = greenEffect.get();
    material = greenMat;
  } else if (myColorName == "Pink") {
    effect = pinkEffect.get();
    material = pinkMat;
  } else if (myColorName == "Yellow") {
    effect = yellowEffec.get();
    material = yellowMat;
  }
  if (material) {
    if (effect) effect->Play();
    myColor = material->color();
    shadowColor = material->GetColor("_SColor");
  }
  mainColor = myColor;
  if (InGame* hud = TheHud())
    if (hud->partnerImg) hud->partnerImg->SetColor(myColor);
}

// IncreaseTheSize calls this on each gain below the cap, but it acts only while toObtainPowerUp
// equals partnersPowerUpCount. BackToDefaultMaterial is the counterpart that puts the speed bonus
// back to 1.
void PlayerManager::PowerUp_Activation() {
  GameMaster* master = gm.get();
  if (!master || master->toObtainPowerUp != master->partnersPowerUpCount) return;
  if (InGame* hud = TheHud()) hud->RaindowPowerUp();
  SetBodyMaterial(raindowMat);
  for (HammerSkin* hammer : {HammerHand.get(), HammerBack.get()})
    if (hammer) hammer->UpdateMultiColor(raindowMat);
  if (ParticleSystem* fx = speedEffect.get()) fx->Play();
  master->m_SpeedBonus = 1.5f;
}

// Puts on the pink material whatever the current colour, then tints it with myColor, so a green
// hero gets green's colour on the pink material. After game over both the look and the speed bonus
// stay as they are.
void PlayerManager::BackToDefaultMaterial() {
  GameMaster* master = gm.get();
  if (master && master->isGameOver) return;
  SetBodyMaterial(pinkMat);
  SetBodyColor("_Color", myColor);
  for (HammerSkin* hammer : {HammerHand.get(), HammerBack.get()}) {
    if (!hammer) continue;
    hammer->UpdateMaterial(HammerColor::PINK);
    hammer->UpdateColor(myColor);
  }
  if (master) master->m_SpeedBonus = 1;
}

void PlayerManager::PerfectFinish() {
  if (GameMaster* master = gm.get()) master->ApplyLook(master->skybox_MultColor, master->fog_skboxColor, master->waterTex);
  SetBodyMaterial(raindowMat);
  for (HammerSkin* hammer : {HammerBack.get(), HammerHand.get()})
    if (hammer) hammer->UpdateMultiColor(raindowMat);
  if (ParticleSystem* fx = speedEffect.get()) fx->Play();
}

// The HUD is told after the subtraction, so that it can read the new myHealth. Exactly zero counts
// as dead.
void PlayerManager::TakingDamage() {
  if (SoundHapticManager* shm = GameEssentials::Sounds()) shm->Vibrate();
  if (CameraFollow* camera = TheCamera()) camera->StartCoroutine(CameraFollow::kCameraShake);
  myHealth -= damageRate;
  if (InGame* hud = TheHud()) hud->PlayerHealthHandler();
  if (myHealth > 0) {
    myPAS = PlayerAnimationState::Hurt;
    return;
  }
  myPAS = PlayerAnimationState::Dead;
  if (UIManager* ui = TheScreens()) ui->LevelFailed();
}

void PlayerManager::ShowRealHammer() {
  if (HammerBack) HammerBack->gameObject()->SetActive(false);
  if (HammerHand) HammerHand->gameObject()->SetActive(true);
}

void PlayerManager::SetBodyMaterial(const std::shared_ptr<Material>& material) {
  if (skmr && material) skmr->SetSharedMaterial(material);
}

void PlayerManager::SetBodyColor(const std::string& property, const Color& color) {
  if (skmr) skmr->material()->SetColor(property, color);
}
