/*
 * Keeps a per-world list of live cameras and converts points between world, viewport and screen
 * space. Cameras join the list in EngineBecameLive and leave it in EngineBecameDormant, while main
 * and allCameras read it. Screen conversions go through viewport space, where 0 to 1 spans the
 * picture and z is the distance ahead of the camera.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"

namespace engine {

namespace {

// The world's live cameras in creation order, so Camera::main() needs no scan of every object.
struct LiveCameras : Subsystem {
  static constexpr SubsystemOrder kFrameOrder = SubsystemOrder::Registry;

  std::vector<Ref<Camera>> list;
};

// Uses position and rotation alone, so a scale on the transform does not reach the view matrices.
Matrix4x4 Pose(const Camera& c) {
  return glm::translate(Matrix4x4(1.0f), c.transform()->position()) *
         glm::mat4_cast(c.transform()->rotation());
}

}  // namespace

void Camera::EngineBecameLive() {
  auto& list = World::Current().Get<LiveCameras>().list;
  // Sorted by instance ID, so a camera that goes dormant and comes back regains its place: 5 goes
  // between 3 and 9.
  auto at = std::upper_bound(list.begin(), list.end(), GetInstanceID(),
                             [](uint64_t id, const Ref<Camera>& c) { return c && id < c->GetInstanceID(); });
  list.insert(at, Ref<Camera>(this));
}

void Camera::EngineBecameDormant() {
  // Empty references are swept out along with this camera.
  if (auto* live = World::Current().Find<LiveCameras>())
    std::erase_if(live->list, [this](const Ref<Camera>& c) { return !c || c.get() == this; });
}

// If several live cameras carry the tag, the one with the lowest instance ID wins.
Camera* Camera::main() {
  if (!World::HasCurrent()) return nullptr;
  if (auto* live = World::Current().Find<LiveCameras>())
    for (auto& c : live->list)
      if (c && c->isLive() && c->CompareTag("MainCamera")) return c.get();
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  if (!World::HasCurrent()) return out;
  if (auto* live = World::Current().Find<LiveCameras>())
    for (auto& c : live->list)
      if (c && c->isLive()) out.push_back(c.get());
  // Stable, so cameras of equal depth keep their order in the list.
  std::stable_sort(out.begin(), out.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

float Camera::aspect() const {
  return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}
int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

Matrix4x4 Camera::worldToCameraMatrix() const {
  // The camera looks along its own +z but OpenGL's view space looks along -z, hence the flip: a
  // point 5 ahead gets view z -5.
  return glm::scale(Matrix4x4(1.0f), Vector3(1, 1, -1)) * glm::inverse(Pose(*this));
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
  // The flip undoes itself, so the inverse is the same two factors in reverse order.
  return Pose(*this) * glm::scale(Matrix4x4(1.0f), Vector3(1, 1, -1));
}

Matrix4x4 Camera::projectionMatrix() const {
  if (orthographic) {
    // orthographicSize is half the height: 5 with an aspect of 0.5 shows 10 units by 5.
    float h = orthographicSize, w = orthographicSize * aspect();
    return glm::orthoRH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspectiveRH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  Vector4 view = worldToCameraMatrix() * Vector4(world, 1);
  Vector4 clip = projectionMatrix() * view;
  // A point on the camera's own plane has no projection; keep the result finite.
  float w = std::fabs(clip.w) < 1e-7f ? std::copysign(1e-7f, clip.w) : clip.w;
  // Maps -1..1 to 0..1, so the centre is 0.5. Negating view z makes the distance positive in front
  // of the camera.
  return Vector3((clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, -view.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  // In perspective the visible half height grows with distance: a 90 degree field of view at z = 2
  // gives 2 * tan(45°) = 2. At z = 0 every viewport point falls on the camera itself.
  float halfHeight =
      orthographic ? orthographicSize : viewport.z * std::tan(glm::radians(fieldOfView) * 0.5f);
  float halfWidth = halfHeight * aspect();
  Vector3 local((viewport.x * 2 - 1) * halfWidth, (viewport.y * 2 - 1) * halfHeight, viewport.z);
  return transform()->position() + transform()->rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
  return Vector3(screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()),
                 screen.z);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
  return Vector3(viewport.x * static_cast<float>(pixelWidth()),
                 viewport.y * static_cast<float>(pixelHeight()), viewport.z);
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  Vector3 origin = ViewportToWorldPoint(Vector3(viewport.x, viewport.y, nearClipPlane));
  // Orthographic rays are parallel; only their origins differ.
  if (orthographic) return Ray(origin, transform()->forward());
  // Aim through the point one unit ahead, which is defined even with a near plane at zero.
  Vector3 through = ViewportToWorldPoint(Vector3(viewport.x, viewport.y, 1));
  // Perspective rays all pass through the camera's position, so the direction is measured from
  // there. The near-plane origin lies on the same line.
  return Ray(origin, through - transform()->position());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace engine
