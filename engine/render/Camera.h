#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Types.h"

namespace engine {

// A view of the world, placed by its object's position and rotation (scale is ignored).
//
// Coordinates, as in the phone engine: the world is left-handed, +X right, +Y up, +Z forward, and a
// camera looks along its own +Z. Camera space (`worldToCameraMatrix`) follows the OpenGL convention
// the renderer needs: the camera looks down -Z there, so the view matrix flips Z after the inverse of
// the camera's pose, and `projectionMatrix` is a right-handed OpenGL projection (depth -1..1).
// Viewport points run 0..1 from the bottom-left of the screen, screen points are pixels from the
// bottom-left (see Screen); in both, z is the distance in world units in front of the camera.
// A point straight ahead of the camera maps to viewport (0.5, 0.5).
class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  bool orthographic = false;
  float orthographicSize = 5;  // half the view's height in world units
  Color backgroundColor = Color::FromBytes(49, 77, 121, 5);
  float depth = 0;  // cameras draw in increasing depth

  // The first live camera (in creation order) whose object is tagged "MainCamera", or null.
  static Camera* main();
  // Every live camera, by depth, then creation.
  static std::vector<Camera*> allCameras();

  float aspect() const;  // screen width / height
  int pixelWidth() const;
  int pixelHeight() const;

  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const;
  Matrix4x4 projectionMatrix() const;

  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  // Rays start on the near plane; perspective rays leave from the camera's position through the point.
  Ray ViewportPointToRay(const Vector3& viewport) const;
  Ray ScreenPointToRay(const Vector3& screen) const;

 protected:
  void EngineBecameLive() override;
  void EngineBecameDormant() override;
};

}  // namespace engine
