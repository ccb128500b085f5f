#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Shared by an object and every Ref to it; `alive` drops to false the moment the object is gone,
// so stored references read as null instead of dangling.
struct ObjectLife {
  bool alive = true;
};

// Base of everything the scene can destroy: game objects and their components.
class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  const std::shared_ptr<ObjectLife>& Life() const { return life_; }
  uint64_t GetInstanceID() const { return instanceId_; }

 protected:
  // Every Ref to this object reads as null from now on, though the memory lives until the sweep.
  void MarkDead() { life_->alive = false; }

 private:
  std::shared_ptr<ObjectLife> life_;
  uint64_t instanceId_;
};

}  // namespace engine
