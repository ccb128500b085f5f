#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule around `center` along `direction` (0 = X, 1 = Y, 2 = Z); `height` includes both caps.
// The height follows the scale along that axis, the radius the larger of the other two.
class CapsuleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float value);
  float height() const { return height_; }
  void SetHeight(float value);
  int direction() const { return direction_; }
  void SetDirection(int axis);

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
