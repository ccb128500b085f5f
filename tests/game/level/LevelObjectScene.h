#pragma once
// A real world stepped in 1/60 s frames for the level objects' tests: frame n ends at n/60 s.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Objects.h"
#include "engine/math/Mathf.h"
#include "engine/tween/DOTween.h"
#include "tests/support/WorldFixture.h"

class LevelObjectScene : public WorldFixture {
 protected:
  engine::GameObject* Make(const std::string& name, const engine::Vector3& at = {0, 0, 0},
                           engine::Transform* parent = nullptr) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->transform()->SetPosition(at);
    return go;
  }

};

// Angles compared round the circle, so 270 and -90 are the same.
inline void ExpectAngle(float actual, float expected, float eps = 1e-3f) {
  EXPECT_NEAR(engine::Mathf::DeltaAngle(expected, actual), 0.0f, eps) << actual << " vs " << expected;
}
