/*
 * Builds prefab trees inside a BeginBuild/EndBuild pair on the current world, and looks up objects
 * by name or tag with a linear scan of the world's list.
 */
#include "engine/core/Objects.h"

#include "engine/platform/Log.h"

namespace engine {

static GameObject* Build(const Prefab& prefab) {
  GameObject* root = prefab.build ? prefab.build() : nullptr;
  if (!root) Log::Error("Prefab '" + prefab.name + "' built nothing");
  return root;
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
  World& world = World::Current();
  world.BeginBuild();
  GameObject* root = Build(prefab);
  // With false the root keeps the local values its prefab set, now read relative to the parent.
  if (root && parent) root->transform()->SetParent(parent, false);
  world.EndBuild();
  return root;
}

GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation, Transform* parent) {
  World& world = World::Current();
  world.BeginBuild();
  GameObject* root = Build(prefab);
  if (root) {
    // Placed in world space while still a root; the parenting below is then asked to keep that
    // placement.
    root->transform()->SetPositionAndRotation(position, rotation);
    if (parent) root->transform()->SetParent(parent, true);
  }
  // Reached even when nothing was built, so each BeginBuild gets its EndBuild.
  world.EndBuild();
  return root;
}

GameObject* FindGameObject(const std::string& name) {
  for (auto& go : World::Current().objects())
    if (!go->isDestroyed() && go->activeInHierarchy() && go->name == name) return go.get();
  return nullptr;
}

GameObject* FindWithTag(const std::string& tag) {
  for (auto& go : World::Current().objects())
    if (!go->isDestroyed() && go->activeInHierarchy() && go->tag == tag) return go.get();
  return nullptr;
}

}  // namespace engine
