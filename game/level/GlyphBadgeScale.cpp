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

void GlyphBadgeScale::LateUpdate() {
  Camera* camera = Camera::main();
  if (!camera) return;
  Transform* t = transform();
  const EyeView& view = ViewOf(*camera);
  const float depth = glm::dot(t->position() - view.position, view.forward);
  if (depth <= 0) return;  // behind the camera: nothing to read
  float parentScale = 1.0f;
  if (Transform* parent = t->parent()) {
    parent->localToWorldMatrix();  // so that the stamp is current
    if (scaledParent_ != parent || parentStamp_ != parent->changeStamp() ||
        hierarchy_ != Transform::hierarchyClock) {
      scaledParent_ = parent;
      parentStamp_ = parent->changeStamp();
      hierarchy_ = Transform::hierarchyClock;
      parentScale_ = parent->lossyScale();
    }
    parentScale = std::fabs(parentScale_.y);
  }
  const float halfHeight = depth * view.tanHalf;
  const float shown = size * parentScale * static_cast<float>(Screen::height()) / (2 * halfHeight);
  const float growth = shown > 0 ? std::clamp(minPixels / shown, 1.0f, maxGrowth) : 1.0f;
  if (std::fabs(t->localScale().x - growth) > 1e-3f) t->SetLocalScale(Vector3(growth, growth, growth));
}
