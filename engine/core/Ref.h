#pragma once
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// Weak handle to a game object or component: reads as null once its target is destroyed.
// Every reference that can outlive a frame (instances, scene-set fields, listener owners) is a Ref.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : life_(other.life_), ptr_(other.ptr_) {}

  Ref& operator=(T* target) {
    Reset(target);
    return *this;
  }
  Ref& operator=(std::nullptr_t) {
    Reset(nullptr);
    return *this;
  }

  T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }

  // True when this Ref once named a target that is now destroyed.
  bool WasDestroyed() const { return life_ && !life_->alive; }

  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  template <class U>
  friend class Ref;

  void Reset(T* target) {
    ptr_ = target;
    life_ = target ? std::shared_ptr<const ObjectLife>(static_cast<const Object*>(target)->Life()) : nullptr;
  }

  std::shared_ptr<const ObjectLife> life_;
  T* ptr_ = nullptr;
};

}  // namespace engine
