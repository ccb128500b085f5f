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

void GlyphBadgeScale::LateUpdate() {
  Camera* camera = Camera::main();
  if (!camera) return;
  Transform* t = transform();
  Transform* eye = camera->transform();
  const float depth = glm::dot(t->position() - eye->position(), eye->forward());
  if (depth <= 0) return;  // behind the camera: nothing to read
  Transform* parent = t->parent();
  const float parentScale = parent ? std::fabs(parent->lossyScale().y) : 1.0f;
  const float shown = PixelsAt(size * parentScale, depth);
  const float growth = shown > 0 ? std::clamp(minPixels / shown, 1.0f, maxGrowth) : 1.0f;
  if (std::fabs(t->localScale().x - growth) > 1e-3f) t->SetLocalScale(Vector3(growth, growth, growth));
}
