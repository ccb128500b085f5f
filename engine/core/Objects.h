#pragma once
// The object functions scripts call: destroy, instantiate, keep across loads, find.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Types.h"

namespace engine {

// Takes effect at the end of the frame (after `seconds` of scaled time when given).
inline void Destroy(GameObject* go, float seconds = 0) { World::Current().Destroy(go, seconds); }
inline void Destroy(Component* c) { World::Current().Destroy(c); }
inline void DestroyImmediate(GameObject* go) { World::Current().DestroyImmediate(go); }
inline void DestroyImmediate(Component* c) { World::Current().DestroyImmediate(c); }
inline void DontDestroyOnLoad(GameObject* go) { World::Current().DontDestroyOnLoad(go); }

// Builds the prefab, places it and only then wakes the whole tree.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// Components on active objects, in creation order.
template <class T>
T* FindObjectOfType() {
  for (auto& go : World::Current().objects())
    if (!go->isDestroyed() && go->activeInHierarchy())
      if (T* t = go->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType() {
  std::vector<T*> out;
  for (auto& go : World::Current().objects())
    if (!go->isDestroyed() && go->activeInHierarchy())
      for (T* t : go->GetComponents<T>()) out.push_back(t);
  return out;
}

GameObject* FindGameObject(const std::string& name);
GameObject* FindWithTag(const std::string& tag);

}  // namespace engine
