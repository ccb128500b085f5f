/*
 * Builds the row of multiplier cubes after a short delay and keeps it hidden until ActivateCubes
 * shows it. The order of allCubes is the order along the track, which lets StopIndex turn the kick
 * level directly into the cube that ends the boss's flight.
 */
#include "game/finale/PointsGrade.h"

#include <algorithm>
#include <string>

#include "engine/core/Objects.h"
#include "engine/core/Required.h"
#include "engine/math/Rotation.h"
#include "game/core/GameMaster.h"
#include "game/finale/PointCube.h"

using namespace engine;

PointsGrade::PointsGrade() {
  RegisterMethod(kCreatePointCubes, [this] { CreatePointCubes(); });
}

void PointsGrade::Awake() { instance = this; }

void PointsGrade::Start() {
  gm = engine::Required::Get(GameMaster::instance.get(), "PointsGrade", "GameMaster::instance");
  Invoke(kCreatePointCubes, 0.2f);
}

void PointsGrade::CreatePointCubes() {
  GameMaster* master = gm.get();
  // Level 2 gives ten cubes, 10 units apart; level 0 builds nothing, and StopIndex then answers
  // -1.
  const int n = (master ? master->MultXpower : 0) * 5;
  if (n <= 0 || !pointCube) return;
  const Vector3 at = transform()->position();
  size_t c = 0;
  for (int k = 0; k < n; ++k) {
    const float z = at.z + 10.0f * static_cast<float>(k);
    GameObject* copy = Instantiate(pointCube, Vector3(0, at.y, z), Rotation::Identity());
    copy->transform()->SetParent(transform(), true);
    copy->name = std::to_string(k + 1);
    PointCube* cube = copy->GetComponent<PointCube>();
    if (!cube) continue;
    // For k = 7 the whole part is 7 / 5 + 1 = 2 and the decimal is multVals[2] = 4, so the label
    // reads X2.4.
    cube->beforeDot = std::to_string(k / 5 + 1);
    cube->afterDot = std::to_string(multVals[static_cast<size_t>(k % 5)]);
    // The second modulo lets a palette with fewer than five colours wrap round.
    if (!dummyColors.empty()) cube->myColor = dummyColors[static_cast<size_t>(k % 5) % dummyColors.size()];
    // The wall closes the row 5.5 units beyond the last cube: with ten cubes, at 95.5 from the
    // start.
    if (k == n - 1 && wallPrefab) {
      GameObject* last = Instantiate(wallPrefab, Vector3(0, at.y, z + 5.5f), Rotation::Identity());
      last->transform()->SetParent(transform(), true);
      wall = last;
    }
    // After the list's last colour its first one comes twice: the cycle is one longer than the list.
    if (c < allColors.size()) {
      cube->changeColor = allColors[c];
      ++c;
    } else if (!allColors.empty()) {
      cube->changeColor = allColors[0];
      // With three colours the cubes take 0, 1, 2, 0, 0, 1, 2, 0.
      c = 0;
    }
    allCubes.emplace_back(cube);
    copy->SetActive(false);
    if (GameObject* w = wall.get()) w->SetActive(false);
  }
}

void PointsGrade::ActivateCubes() {
  for (const Ref<PointCube>& cube : allCubes)
    if (PointCube* c = cube.get()) c->gameObject()->SetActive(true);
  if (GameObject* w = wall.get()) w->SetActive(true);
  if (GameObject* cover = wallCover.get()) cover->SetActive(true);
}

// A kick level of 12 on a row of ten gives index 9, and a negative one gives 0. The empty row must
// return first, since clamp needs an upper bound no lower than its lower one.
int PointsGrade::StopIndex() const {
  if (allCubes.empty()) return -1;
  GameMaster* master = GameMaster::instance.get();
  const int kick = master ? master->kickPower : 0;
  return std::clamp(kick, 0, static_cast<int>(allCubes.size()) - 1);
}

PointCube* PointsGrade::StopCube() const {
  const int i = StopIndex();
  return i < 0 ? nullptr : allCubes[static_cast<size_t>(i)].get();
}
