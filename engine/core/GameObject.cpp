/*
 * Builds each game object around a transform and tells the world when its activity in the
 * hierarchy changes. Parent and child links live in the transforms, so walks over the tree go
 * through them. Added components are woken at once, queued while the world is building, or left
 * asleep on an inactive object.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
  return World::Current().CreateObject(name, parent);
}

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  t->gameObject_ = this;
  // The transform bypasses Attach and Wake, so it is marked awake by hand and its EngineAwake is
  // not run.
  t->awake_ = true;
  components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const GameObject* go = this; go; go = go->ParentObject())
    if (!go->activeSelf_) return false;
  return true;
}

int GameObject::ChildCount() const { return transform_->childCount(); }
GameObject* GameObject::ChildObject(int index) const { return transform_->GetChild(index)->gameObject(); }
GameObject* GameObject::ParentObject() const {
  Transform* p = transform_->parent();
  return p ? p->gameObject() : nullptr;
}

bool GameObject::ComponentDestroyed(const Component* c) { return c->isDestroyed(); }

void GameObject::Attach(std::unique_ptr<Component> component) {
  ENGINE_ASSERT(!destroyed_, "a component is added to a destroyed object: a pointer outlived its frame");
  Component* c = component.get();
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  World& world = World::Current();
  if (world.building())
    world.QueueWake(c);
  else if (activeInHierarchy())
    c->Wake();
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value || destroyed_) return;
  bool wasActive = activeInHierarchy();
  activeSelf_ = value;
  bool nowActive = activeInHierarchy();
  // Under an inactive parent only the object's own flag changes, so the world has nothing to be
  // told.
  if (wasActive == nowActive) return;
  World& world = World::Current();
  world.ActivationChanged(this, nowActive);
}

}  // namespace engine
