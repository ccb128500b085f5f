/*
 * Copies a camera's matrices and lens values into plain numbers, then measures spheres against
 * them. The result is a snapshot, so a camera that moves or changes its lens needs a new one.
 */
#include "engine/render/ViewVolume.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

ViewVolume ViewVolume::Of(Camera& camera) {
  ViewVolume v;
  v.view = camera.worldToCameraMatrix();
  v.projection = camera.projectionMatrix();
  v.viewProjection = v.projection * v.view;
  const Matrix4x4 toWorld = camera.cameraToWorldMatrix();
  v.eye = camera.transform()->position();
  v.right = glm::normalize(Vector3(toWorld[0]));
  v.up = glm::normalize(Vector3(toWorld[1]));
  v.near = camera.nearClipPlane;
  v.far = camera.farClipPlane;
  v.orthographic = camera.orthographic;
  v.tanHalfY = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
  v.tanHalfX = v.tanHalfY * camera.aspect();
  v.orthoHalfY = camera.orthographicSize;
  v.orthoHalfX = camera.orthographicSize * camera.aspect();
  v.pixelHeight = static_cast<float>(std::max(camera.pixelHeight(), 1));
  // This is Pixels solved for radius over distance. With a half-angle tangent of 0.5 and 1000
  // pixels of height it is 0.00125, so at distance 100 a radius under 0.125 is skipped.
  v.minimumSize = kSmallestPixels * v.tanHalfY / v.pixelHeight;
  return v;
}

float ViewVolume::Pixels(float d, float radius) const {
  // The near plane bounds the depth from below, which keeps the divisor positive for spheres at or
  // behind the eye.
  const float halfHeight = orthographic ? orthoHalfY : std::max(d, near) * tanHalfY;
  return radius / halfHeight * pixelHeight;
}

bool ViewVolume::Sees(const Vector3& center, float radius) const {
  const Vector3 c = Vector3(view * Vector4(center, 1));
  // View space looks along negative z, so depth counts positive in front.
  const float d = -c.z;
  if (d + radius < near || d - radius > far) return false;
  if (!orthographic && radius < d * minimumSize) return false;
  if (orthographic) return std::abs(c.x) - radius <= orthoHalfX && std::abs(c.y) - radius <= orthoHalfY;
  // Sphere against the side planes, with the radius grown for the planes' slant.
  const float slackY = radius * std::sqrt(1 + tanHalfY * tanHalfY);
  // A tangent of 0.75 gives a factor of 1.25: radius 2 may reach 2.5 sideways past the slanted
  // plane.
  const float slackX = radius * std::sqrt(1 + tanHalfX * tanHalfX);
  return std::abs(c.y) <= d * tanHalfY + slackY && std::abs(c.x) <= d * tanHalfX + slackX;
}

}  // namespace engine
