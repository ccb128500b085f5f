/*
 * Labels and colours one multiplier cube, and on contact with the boss's body recolours it and
 * reports it to PointsGrade.
 */
#include "game/finale/PointCube.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/finale/PointsGrade.h"

using namespace engine;

void PointCube::Awake() {
  meshRenderer = GetComponent<Renderer>();
  if (Renderer* renderer = meshRenderer.get()) mat = renderer->material();
  if (mat) mat->SetColorMain(myColor);
}

void PointCube::Start() {
  // CreatePointCubes fills in both parts after instantiating the cube; "1" and "2" read X1.2.
  if (TextMesh* label = mulX.get()) label->text = "X" + beforeDot + "." + afterDot;
}

void PointCube::OnTriggerEnter(Collider* other) {
  if (other->tag() != "Boss") return;
  if (mat) mat->SetColorMain(changeColor);
  PointsGrade* grade = PointsGrade::instance.get();
  if (!grade) return;
  // Later cubes overwrite this, so it ends as the last one hit.
  grade->lastCubeBossHit = this;
  if (grade->StopCube() == this) other->SetEnabled(false);
}
