#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenHandle.h"
#include "tests/support/WorldFixture.h"

// A real world stepped in 1/60 s frames; frame n ends at n/60 s of game time.
class TweenFixture : public WorldFixture {
 protected:
  void TearDown() override { engine::DOTween::defaultEaseType = engine::Ease::OutQuad; }

  engine::Transform* Make(const std::string& name = "tweened", const engine::Vector3& at = {0, 0, 0}) {
    engine::Transform* t = engine::GameObject::Create(name)->transform();
    t->SetPosition(at);
    return t;
  }
  engine::TweenManager& tweens() { return world.Get<engine::TweenManager>(); }

};
