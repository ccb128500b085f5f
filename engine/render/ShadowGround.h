#pragma once
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/math/Types.h"

namespace engine {

class Renderer;
class Transform;
struct ViewVolume;

// Where blob shadows land: the solid ground below each shadow caster (a live skinned mesh renderer),
// found once a frame in the render phase, after every transform of the frame is final and before the
// draw. The physics finds it, as it owns the colliders (PhysicsWorld::OnRender); the drawing code
// only reads it, so drawing never asks physics anything. The ground is looked for only once a
// renderer wants it (headless runs never pay for it) and only under casters whose shadow a camera
// may see. Without physics nothing is found and nothing casts a shadow.
class ShadowGround : public Subsystem {
 public:
  static constexpr SubsystemOrder kFrameOrder = SubsystemOrder::Registry;
  static constexpr float kReach = 40.0f;  // how far below a caster the ground is looked for
  static constexpr float kFadeHeight = 8.0f;  // a shadow fades out this far below its caster

  struct Caster {
    Renderer* renderer;
    Transform* transform;
    int* slot;  // the renderer's own index into the list, kept up to date here
    bool found = false;  // this frame: ground lies below, within reach
    Vector3 ground{0, 0, 0};
    // The mesh's bounds, worked out again when its vertex array changes.
    const void* boundsOf = nullptr;
    size_t boundsCount = 0;
    Vector3 boundsMin{0, 0, 0}, boundsMax{0, 0, 0};
  };

  // The drawing code asks for the ground as it starts: from the next render phase on it is found.
  void Want() { wanted_ = true; }
  bool wanted() const { return wanted_; }

  std::vector<Caster>& casters() { return casters_; }
  // The caster at a renderer's slot, or null.
  const Caster* At(int slot) const;

  void Add(Renderer* renderer, int& slot);
  void Remove(int& slot);
  static void Join(Renderer* renderer, int& slot);
  static void Leave(int& slot);

  // The column a shadow may fall in: the caster's world box under `model`, down to where its shadow
  // fades out, grown by the shadow's size. Both sides cull by it alike.
  struct Column {
    Vector3 lo, hi, center;
    float reach;  // half the shadow's width
    Vector3 RayStart() const { return {center.x, lo.y + 0.3f, center.z}; }
  };
  static Column ColumnOf(const Matrix4x4& model, const Vector3& boundsMin, const Vector3& boundsMax);
  static bool MaySee(const ViewVolume& view, const Column& column);

 private:
  std::vector<Caster> casters_;
  bool wanted_ = false;
};

}  // namespace engine
