/*
 * Turns the hammer's first contact with the button into the start of the strength test, adds the
 * sound, vibration and camera shake, and freezes the hero in place.
 */
#include "game/finale/ButtonTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/tween/DOTween.h"
#include "game/core/GameEssentials.h"
#include "game/finale/StrengthTester.h"
#include "game/player/CameraFollow.h"
#include "game/player/PlayerAnimationController.h"
#include "game/player/PlayerController.h"
#include "game/ui/Haptics.h"
#include "game/ui/SoundHapticManager.h"

using namespace engine;

void ButtonTrigger::OnTriggerEnter(Collider* other) {
  if (other->tag() != "Hammer" || isOver) return;
  // Latched before the reactions, so a hammer that leaves and enters again does not restart the
  // test.
  isOver = true;
  if (StrengthTester* tester = StrengthTester::instance.get()) tester->StartTest();
  if (GameObject* effect = Eff.get()) effect->SetActive(true);
  Haptics::Vibrate(500);
  if (SoundHapticManager* shm = GameEssentials::Sounds()) shm->PlayButtonHit();
  // The hero freezes where the hammer landed: pose held, no more steering, the forward move stopped.
  if (PlayerAnimationController* animation = PlayerAnimationController::instance.get())
    if (Animator* animator = animation->myAnimator.get()) animator->speed = 0;
  if (PlayerController* controller = PlayerController::instance.get()) {
    controller->SetEnabled(false);
    // Disabling the controller does not end a tween already running on its transform, so the tween
    // is killed separately.
    DOTween::Kill(controller->transform());
  }
  if (CameraFollow* camera = CameraFollow::instance.get()) camera->StartCoroutine(CameraFollow::kCameraShake);
}
