#pragma once
// A small fixture for physics tests: a world, helpers that build boxes and bodies, and a behaviour
// that writes down every trigger call it gets.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace physics_test {

using namespace engine;

// Writes every trigger call as "<call> <other's name>"; `onEnter` lets a test act inside a handler.
class TriggerLog : public Behaviour {
 public:
  std::vector<std::string> calls;
  std::function<void(Collider*)> onEnter;

  void OnTriggerEnter(Collider* other) override {
    calls.push_back("enter " + other->name());
    if (onEnter) onEnter(other);
  }
  void OnTriggerStay(Collider* other) override { calls.push_back("stay " + other->name()); }
  void OnTriggerExit(Collider* other) override { calls.push_back("exit " + other->name()); }

  int Count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }
};

enum class BodyKind { None, Kinematic, Dynamic };

class PhysicsScene : public ::testing::Test {
 protected:
  GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size = Vector3(1),
                  bool trigger = false, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPosition(position);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return go;
  }
  GameObject* Trigger(const std::string& name, const Vector3& position, const Vector3& size = Vector3(1)) {
    return Box(name, position, size, true);
  }
  Rigidbody* Body(GameObject* go, BodyKind kind) {
    if (kind == BodyKind::None) return nullptr;
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetIsKinematic(kind == BodyKind::Kinematic);
    return rb;
  }
  TriggerLog* Log(GameObject* go) { return go->AddComponent<TriggerLog>(); }
  // One frame of one fixed step each.
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) world.Frame(Time::fixedDeltaTime);
  }
  static std::vector<std::string> Repeat(const std::string& call, int times) {
    return std::vector<std::string>(static_cast<size_t>(times), call);
  }

  World world;
};

}  // namespace physics_test
