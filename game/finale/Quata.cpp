/*
 * Watches for the weight touching the bell, then ends the climb through the tester and adds the
 * sound, vibration, shaking bell and closer camera.
 */
#include "game/finale/Quata.h"

#include "engine/physics/Collider.h"
#include "game/core/GameEssentials.h"
#include "game/finale/StrengthTester.h"
#include "game/player/CameraFollow.h"
#include "game/ui/Haptics.h"
#include "game/ui/SoundHapticManager.h"

using namespace engine;

void Quata::OnTriggerEnter(Collider* other) {
  if (other->tag() != "Bell" || isRing) return;
  isRing = true;
  Haptics::Pattern({0, 500, 200, 500}, -1);
  if (SoundHapticManager* shm = GameEssentials::Sounds()) shm->PlayBellHit();
  // The climb is cut off here, so completion comes through this call instead of the tween's own
  // end.
  if (StrengthTester* tester = test.get()) tester->StopQuaTa();
  PerfectHit();
  other->transform()->DOShakeRotation(2.0f, 10.0f, 10, 90.0f, true);
  if (CameraFollow* camera = CameraFollow::instance.get()) camera->StartCoroutine(CameraFollow::kCameraShake);
}

void Quata::PerfectHit() {
  if (Transform* focus = m_FocusCamera.get()) focus->SetLocalPosition(Vector3(0, -0.452f, -4));
}
