#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"

namespace engine {

class Behaviour;
class Component;
class Transform;
class World;
template <class T>
void BindMessages(T* behaviour);  // in Behaviour.h

// A node of the scene: name, tag, layer, active flag, a transform and a list of components.
// The world owns every game object; game code holds raw pointers within a frame and Refs beyond it.
class GameObject : public Object {
 public:
  // Creates an object in the current world (active, at the origin, under `parent` if given).
  static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform* transform() const { return transform_; }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool value);
  bool CompareTag(std::string_view t) const { return tag == t; }
  bool isDestroyed() const { return destroyed_; }
  bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    // Before it is attached: attaching may wake it and list it for its messages.
    if constexpr (std::is_base_of_v<Behaviour, T>) BindMessages(raw);
    Attach(std::move(owned));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get()); t && !ComponentDestroyed(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get()); t && !ComponentDestroyed(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Component;
  explicit GameObject(std::string objectName);

  void Attach(std::unique_ptr<Component> component);
  static bool ComponentDestroyed(const Component* c);
  int ChildCount() const;
  GameObject* ChildObject(int index) const;
  GameObject* ParentObject() const;
  // Visits this object and its descendants, parents first.
  template <class F>
  void VisitTree(F&& f, bool includeInactive) const;

  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool destroyed_ = false;
  bool dontDestroyOnLoad_ = false;
  bool componentsToSweep_ = false;  // listed for the world's sweep of destroyed components
  size_t slot_ = 0;                 // index in the world's object list
};

}  // namespace engine

namespace engine {

template <class F>
void GameObject::VisitTree(F&& f, bool includeInactive) const {
  if (destroyed_ || (!includeInactive && !activeInHierarchy())) return;
  if (!f(this)) return;
  for (int i = 0, n = ChildCount(); i < n; ++i) ChildObject(i)->VisitTree(f, includeInactive);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  VisitTree(
      [&](const GameObject* go) {
        if (!found) found = go->GetComponent<T>();
        return found == nullptr;
      },
      includeInactive);
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  VisitTree(
      [&](const GameObject* go) {
        for (T* t : go->GetComponents<T>()) out.push_back(t);
        return true;
      },
      includeInactive);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* go = this; go; go = go->ParentObject())
    if (T* c = go->GetComponent<T>()) return c;
  return nullptr;
}

}  // namespace engine
