/*
 * Sorts the hero's trigger contacts by tag and applies their effects to the partner counts, hero
 * size, colour, camera and level outcome. Start takes the game master and, a moment later,
 * GettingDefault takes the other references that the handlers need. Enter events do the one-off
 * work, while Update runs two timers: one makes the hero's collider a trigger again after a brick
 * wall, the other drains partners while the hero is on lava. Deadly contacts go through Die and
 * then FailLevel.
 */
#include "game/player/PlayerCollision.h"

#include "engine/core/Required.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Log.h"
#include "game/core/GameEssentials.h"
#include "game/core/GameMaster.h"
#include "game/core/InGame.h"
#include "game/level/Bricks.h"
#include "game/level/ColorPoint.h"
#include "game/level/D_Button.h"
#include "game/level/Diamond.h"
#include "game/level/Enemy.h"
#include "game/level/Obstacle_D.h"
#include "game/player/CameraFollow.h"
#include "game/player/PlayerManager.h"
#include "game/ui/Haptics.h"
#include "game/ui/SoundHapticManager.h"
#include "game/ui/UIManager.h"

using namespace engine;
using PCS = PlayerManager::PlayerControllerState;
using PAS = PlayerManager::PlayerAnimationState;

namespace {

// Colours match when the sum of the squared differences of their parts is below 1e-10.
bool SameColor(const Color& a, const Color& b) {
  float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  // One step of 1/255 in a single part squares to about 0.000015, far above the limit, so even
  // neighbouring 8-bit shades count as different.
  return dr * dr + dg * dg + db * db + da * da < 9.99999944e-11f;
}

}  // namespace

PlayerCollision::PlayerCollision() { RegisterMethod(kGettingDefault, [this] { GettingDefault(); }); }

void PlayerCollision::Start() {
  gm = engine::Required::Get(GameMaster::instance.get(), "PlayerCollision", "GameMaster::instance");
  // Runs by name, so it relies on the constructor's registration. Until it fires, playerManager is
  // empty and OnTriggerEnter returns early.
  Invoke(kGettingDefault, 0.2f);
}

void PlayerCollision::GettingDefault() {
  if (GameMaster* master = gm.get()) {
    UIManager = master->uiManager.get();
    cameraFollow = master->cameraFollow.get();
    playerManager = master->playerManager.get();
  }
  inGame = engine::Required::Get(InGame::instance.get(), "PlayerCollision", "InGame::instance");
  isDone = true;
}

void PlayerCollision::Die(Collider* other) {
  // Turning the touched collider off keeps the same object from killing the hero twice.
  other->SetEnabled(false);
  if (CameraFollow* camera = cameraFollow.get()) camera->StartCoroutine(CameraFollow::kCameraShake);
  if (PlayerManager* hero = playerManager.get()) {
    // With None, PlayerController neither steers nor advances the hero.
    hero->myPCS = PCS::None;
    hero->myPAS = PAS::Dead;
  }
}

void PlayerCollision::FailLevel() {
  if (::UIManager* ui = UIManager.get()) ui->LevelFailed();
}

void PlayerCollision::OnTriggerEnter(Collider* other) {
  PlayerManager* hero = playerManager.get();
  GameMaster* master = gm.get();
  if (!hero || !master) return;  // contacts before the references are taken do nothing
  const std::string& tag = other->tag();
  if (tag == "StopPoint") {
    Haptics::Tap();
    other->SetEnabled(false);
    if (CameraFollow* camera = cameraFollow.get()) camera->ToStationaryPoint();
    hero->myPAS = PAS::ToAttack;
    // Switches PlayerController from steering to walking the hero to the end point.
    hero->myPCS = PCS::Stationary;
  } else if (tag == "brick") {
    TouchBricks(other);
  } else if (tag == "Obstacles") {
    // Returning here leaves the obstacle's collider on, since only Die turns it off.
    if (hero->invulnerableSeconds() > 0 || hero->myPAS == PAS::Dead) return;
    Haptics::Crash();
    Die(other);
    FailLevel();
  } else if (tag == "Button") {
    Haptics::Tap();
    if (D_Button* button = other->GetComponent<D_Button>()) {
      button->MoveDown();
      if (Obstacle_D* gate = button->obstacle_d.get()) gate->D_Rotate();
    }
  } else if (tag == "Enemy") {
    TouchPartner(other);
  } else if (tag == "Cam") {
    if (CameraFollow* camera = cameraFollow.get()) {
      // The object's name picks the direction: "Cube_1" raises the camera, and any other trigger
      // with this tag brings it back down.
      if (other->name() == "Cube_1")
        camera->RaiseCamera();
      else
        camera->DeepCamera();
    }
  } else if (tag == "Finish") {
    other->SetEnabled(false);
  } else if (tag == "ColorPoint") {
    TouchColorPoint(other);
  } else if (tag == "Diamond") {
    Haptics::Tick();
    if (Diamond* diamond = other->GetComponent<Diamond>()) diamond->StartCoroutine(Diamond::kDeactivate);
    master->diamondsCount += 1;
    if (SoundHapticManager* shm = GameEssentials::Sounds()) shm->PlayDiamondCollectingSound();
  } else if (tag == "Lava") {
    Haptics::Tap();
    onLava = true;
    if (ParticleSystem* lava = hero->lavaEffect.get()) lava->Play();
    // Halves the forward speed in PlayerController's MoveForward until OnTriggerExit sets it back
    // to 1.
    master->m_SpeedBonus = 0.5f;
  }
}

void PlayerCollision::TouchPartner(Collider* other) {
  PlayerManager* hero = playerManager.get();
  GameMaster* master = gm.get();
  Haptics::Light();
  Enemy* partner = other->GetComponent<Enemy>();
  InGame* hud = inGame.get();
  // A filled power-up accepts a partner of any colour. Without it, a contact that has no Enemy
  // component counts as a mismatch.
  if ((hud && hud->powerUpFilled) || (partner && SameColor(partner->myColor, hero->myColor))) {
    master->partnersCount += 1;
    master->partnersPowerUpCount += 1;
    hero->IncreaseTheSize();
  } else {
    // The guard keeps partnersCount from going below zero; the hero is told to shrink either way.
    if (master->partnersCount > 0) {
      master->partnersCount -= 1;
      master->partnersPowerUpCount -= 1;
    }
    hero->DecreaseTheSize();
    Log::Info("notsamecolor");
  }
  if (partner) partner->Deactivate();
  if (SoundHapticManager* shm = GameEssentials::Sounds()) shm->PlayCollectingHumanSound();
}

void PlayerCollision::TouchBricks(Collider* other) {
  PlayerManager* hero = playerManager.get();
  GameMaster* master = gm.get();
  // A solid collider lets the loosened bricks bump against the hero instead of passing through.
  // Update counts timeTrigger down for one second and then makes it a trigger again.
  if (Collider* mine = hero->myCollider.get()) mine->SetIsTrigger(false);
  timeTrigger = 1;
  Haptics::Vibrate(500);
  if (SoundHapticManager* shm = GameEssentials::Sounds()) shm->PlayWallBreak();
  if (Bricks* wall = other->GetComponent<Bricks>())
    for (auto& brick : wall->brickss)
      if (brick) brick->SetIsKinematic(false);
  Log::Info("-------------------------------      ", std::to_string(other->GetInstanceID()));
  if (BoxCollider* box = other->GetComponent<BoxCollider>()) box->SetEnabled(false);
  // Breaking through costs ten partners: with 10 the hero goes on with 0, with 9 the level is
  // lost.
  if (master->partnersCount > 9) {
    master->partnersCount -= 10;
    hero->DecreaseTheSize(10);
  } else {
    Die(other);
    if (SoundHapticManager* shm = GameEssentials::Sounds()) shm->Vibrate();
    FailLevel();
  }
}

void PlayerCollision::TouchColorPoint(Collider* other) {
  PlayerManager* hero = playerManager.get();
  Haptics::Tap();
  ColorPoint* gate = other->GetComponent<ColorPoint>();
  // Without a ColorPoint the contact ends after the tap, and its collider stays on.
  if (!gate) return;
  InGame* hud = inGame.get();
  // A filled power-up sets the colour name and applies it directly; otherwise the change goes
  // through ChangeTheColor.
  if (hud && hud->powerUpFilled) {
    hero->myColorName = gate->myColor;
    hero->SetMyColor();
  } else {
    hero->ChangeTheColor(gate->myColor);
  }
  Log::Info("playerManager.myColorName=", hero->myColorName);
  if (SoundHapticManager* shm = GameEssentials::Sounds()) shm->PlayColorChangeSound();
  other->SetEnabled(false);
}

void PlayerCollision::OnTriggerStay(Collider* other) {
  // Sets the flag again when the hero leaves one lava area while still touching another.
  if (other->tag() == "Lava") onLava = true;
}

void PlayerCollision::OnTriggerExit(Collider* other) {
  if (other->tag() != "Lava") return;
  onLava = false;
  if (PlayerManager* hero = playerManager.get())
    if (ParticleSystem* lava = hero->lavaEffect.get()) lava->Stop();
  if (GameMaster* master = gm.get()) master->m_SpeedBonus = 1;
}

void PlayerCollision::Update() {
  PlayerManager* hero = playerManager.get();
  Collider* mine = hero ? hero->myCollider.get() : nullptr;
  // timeTrigger starts at 0, so a collider that begins solid becomes a trigger on the first update
  // after isDone is set.
  if (isDone && mine && !mine->isTrigger()) {
    timeTrigger -= Time::deltaTime;
    if (timeTrigger <= 0) mine->SetIsTrigger(true);
  }
  if (onLava) {
    timeLimit -= Time::deltaTime;
    // One partner is lost per half second on lava. The timer isn't reset on leaving: after 0.3
    // seconds on lava, the next visit takes its first partner about 0.2 seconds in.
    if (timeLimit <= 0) {
      if (GameMaster* master = gm.get(); master && master->partnersCount > 0) {
        master->partnersCount -= 1;
        master->partnersPowerUpCount -= 1;
      }
      if (hero) hero->DecreaseTheSize();
      timeLimit = 0.5f;
    }
  }
}
