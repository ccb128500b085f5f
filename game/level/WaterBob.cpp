/*
 * Moves an object on a sine around its position in Awake, computed from absolute time, so no error
 * builds up over frames.
 */
#include "game/level/WaterBob.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Random.h"

using namespace engine;

void WaterBob::Awake() {
  initialPosition = transform()->position();
  offset = 1 - 2 * Random::value();
}

void WaterBob::Update() {
  transform()->SetPosition(initialPosition -
                           Vector3(0, 1, 0) * std::sin((Time::time + offset) * period) * height);
}
