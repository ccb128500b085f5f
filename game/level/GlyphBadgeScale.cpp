#include "game/level/GlyphBadgeScale.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

using namespace engine;

float GlyphBadgeScale::PixelsAt(float worldSize, float depth) {
  Camera* camera = Camera::main();
  if (!camera || depth <= 0) return 0;
  const float halfHeight = depth * std::tan(camera->fieldOfView * 0.5f * Mathf::Deg2Rad);
  return worldSize * static_cast<float>(Screen::height()) / (2 * halfHeight);
}

namespace {

// What every badge reads of the camera in a frame: where it looks from and along, and the slope of
// its view. A level has hundreds of badges and one camera, so this is worked out once for all of
// them until the camera moves or its view changes.
struct EyeView {
  uint64_t camera = 0;  // instance id: a new camera may reuse an old one's memory
  uint64_t stamp = 0;
  float fieldOfView = 0;
  Vector3 position{0, 0, 0};
  Vector3 forward{0, 0, 1};
  float tanHalf = 0;
};

const EyeView& ViewOf(const Camera& camera) {
  static EyeView view;
  Transform* eye = camera.transform();
  const Vector3 position = eye->position();  // reads the matrix, so the stamp below is current
  if (view.camera != camera.GetInstanceID() || view.stamp != eye->changeStamp() ||
      view.fieldOfView != camera.fieldOfView) {
    view.camera = camera.GetInstanceID();
    view.stamp = eye->changeStamp();
    view.fieldOfView = camera.fieldOfView;
    view.forward = eye->forward();
    view.tanHalf = std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad);
  }
  view.position = position;
  return view;
}

}  // namespace

void GlyphBadgeScale::Place(Transform* t) {
  if (placement_.watched() != t) placement_.Watch(t);
  position_ = t->position();  // reads the matrix, so the watch taken below is current
  hierarchy_ = Transform::hierarchyClock;
  scale_ = t->localScale().x;
  parentScale_ = 1.0f;
  if (Transform* parent = t->parent()) {
    parent->localToWorldMatrix();  // so that the stamp is current
    if (scaledParent_ != parent || parentStamp_ != parent->changeStamp() ||
        parentHierarchy_ != Transform::hierarchyClock) {
      scaledParent_ = parent;
      parentStamp_ = parent->changeStamp();
      parentHierarchy_ = Transform::hierarchyClock;
      parentLossy_ = parent->lossyScale();
    }
    parentScale_ = std::fabs(parentLossy_.y);
  }
  placement_.Read();
}

void GlyphBadgeScale::LateUpdate() {
  Camera* camera = Camera::main();
  if (!camera) return;
  const EyeView& view = ViewOf(*camera);
  // The watch was read right after reading the matrix, so any move since has set it; a
  // reparenting that keeps the world place may not, hence the hierarchy's clock.
  if (placement_.changed() || hierarchy_ != Transform::hierarchyClock) Place(transform());
  const float depth = glm::dot(position_ - view.position, view.forward);
  if (depth <= 0) return;  // behind the camera: nothing to read
  const float halfHeight = depth * view.tanHalf;
  const float shown = size * parentScale_ * static_cast<float>(Screen::height()) / (2 * halfHeight);
  const float growth = shown > 0 ? std::clamp(minPixels / shown, 1.0f, maxGrowth) : 1.0f;
  if (std::fabs(scale_ - growth) > 1e-3f) {
    Transform* t = transform();
    t->SetLocalScale(Vector3(growth, growth, growth));
    Place(t);  // its own scale moves nothing else of what is kept, but the watch must be current
  }
}
