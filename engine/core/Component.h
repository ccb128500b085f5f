#pragma once
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

// Anything attached to a game object. The engine drives every component through one life cycle:
// woken once (Awake) when its object is first active, then "live" while it is awake, enabled and its
// object is active in the hierarchy. Subclasses react to those changes through the hooks below.
class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  // A view, so a literal tag is compared without a string made for it.
  bool CompareTag(std::string_view t) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isLive() const { return live_; }
  bool isAwake() const { return awake_; }
  bool isDestroyed() const { return destroyed_; }

 protected:
  Component() = default;
  // Engine-internal hooks, in the order the engine calls them.
  virtual void EngineAwake() {}
  virtual void EngineBecameLive() {}
  virtual void EngineBecameDormant() {}
  virtual void EngineDestroy() {}

 private:
  friend class GameObject;
  friend class World;

  void Wake();
  void RefreshLive();
  void MarkDestroyed();

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awake_ = false;
  bool live_ = false;
  bool destroyed_ = false;
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

// Inline: scripts ask for their transform many times a frame.
inline Transform* Component::transform() const { return gameObject_->transform(); }
inline bool Component::CompareTag(std::string_view t) const { return gameObject_->tag == t; }

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
