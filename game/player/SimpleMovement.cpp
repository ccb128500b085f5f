/*
 * On each update in the Movement state, a ray towards the ground decides between easing the object
 * onto the surface and letting it sink while it straightens up.
 */
#include "game/player/SimpleMovement.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Physics.h"
#include "game/player/PlayerManager.h"

using namespace engine;

void SimpleMovement::Update() {
  PlayerManager* hero = PlayerManager::instance.get();
  if (!hero || hero->myPCS != PlayerManager::PlayerControllerState::Movement) return;
  Transform* t = transform();
  Vector3 position = t->position();
  RaycastHit hit;
  // The ray starts one unit above the object and is 1.5 long, so an upright object finds ground up
  // to 0.5 below its position.
  if (Physics::Raycast(position + Vector3(0, 1, 0), -t->up(), hit, 1.5f, Physics::AllLayers)) {
    rotCur = Rotation::FromToRotation(t->up(), hit.normal) * t->rotation();
    posCur = Vector3(position.x, hit.point.y, position.z);
    grounded = true;
    t->SetPosition(Vectors::Lerp(position, posCur, 5.0f * Time::deltaTime));
    t->SetRotation(Rotation::Slerp(t->rotation(), rotCur, 15.0f * Time::deltaTime));
  } else {
    grounded = false;
    // Moving towards a point 3.5 below at a rate of 5 gives a fall of about 17.5 units a second.
    t->SetPosition(Vectors::Lerp(position, position - Vector3(0, 3.5f, 0), 5.0f * Time::deltaTime));
    rotCur = Rotation::Identity();
    t->SetRotation(Rotation::Slerp(t->rotation(), rotCur, 1.0f * Time::deltaTime));
  }
}
