/*
 * Gives each shadow caster a ground point by casting one ray straight down from a column built
 * around its mesh bounds. Bounds are cached in the caster, and the ray is cast only when some
 * camera's view may take in the column. Results are written back in place; ground keeps its old
 * value when found is false, so check found first.
 */
#include "engine/physics/ShadowProbe.h"

#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShadowGround.h"
#include "engine/render/ViewVolume.h"

namespace engine {

void ShadowProbe::Find(ShadowGround& shadows) {
  std::vector<ShadowGround::Caster>& casters = shadows.casters();
  if (casters.empty()) return;
  static thread_local std::vector<ViewVolume> views;  // kept, so a frame allocates nothing
  views.clear();
  for (Camera* camera : Camera::allCameras()) views.push_back(ViewVolume::Of(*camera));
  for (ShadowGround::Caster& c : casters) {
    // Cleared up front so that every early continue below leaves the caster without a ground
    // point.
    c.found = false;
    const Renderer& r = *c.renderer;
    if (!r.castShadows || !r.mesh || r.mesh->vertices.empty() || r.mesh->indices.empty()) continue;
    const Mesh& mesh = *r.mesh;
    // The bounds the drawing code holds: the vertices' own, worked out again when they change.
    if (c.boundsOf != mesh.vertices.data() || c.boundsCount != mesh.vertices.size()) {
      // Starting from a real vertex keeps the origin out: heights 2 to 3 stay 2 to 3, not 0 to 3.
      c.boundsMin = c.boundsMax = mesh.vertices[0];
      for (const Vector3& p : mesh.vertices) {
        c.boundsMin = glm::min(c.boundsMin, p);
        c.boundsMax = glm::max(c.boundsMax, p);
      }
      c.boundsOf = mesh.vertices.data();
      c.boundsCount = mesh.vertices.size();
    }
    const ShadowGround::Column column =
        ShadowGround::ColumnOf(c.transform->localToWorldMatrix(), c.boundsMin, c.boundsMax);
    bool seen = false;
    for (const ViewVolume& view : views) seen = seen || ShadowGround::MaySee(view, column);
    if (!seen) continue;
    RaycastHit hit;
    if (!Physics::Raycast(column.RayStart(), Vector3(0, -1, 0), hit, ShadowGround::kReach,
                          Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore))
      continue;
    c.found = true;
    c.ground = hit.point;
  }
}

}  // namespace engine
