#include "engine/render/RenderSettings.h"

#include "engine/core/World.h"

namespace engine {

std::shared_ptr<Material> RenderSettings::skybox;
bool RenderSettings::fog = false;
Color RenderSettings::fogColor{0.5f, 0.5f, 0.5f, 1.0f};
float RenderSettings::fogStartDistance = 40.0f;
float RenderSettings::fogEndDistance = 300.0f;
Color RenderSettings::ambientLight{0.4f, 0.4f, 0.45f, 1.0f};

void RenderSettings::Reset() {
  skybox.reset();
  fog = false;
  fogColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
  fogStartDistance = 40.0f;
  fogEndDistance = 300.0f;
  ambientLight = Color(0.4f, 0.4f, 0.45f, 1.0f);
}

// The core knows nothing of rendering; it only runs the hooks of whoever keeps per-run state.
[[maybe_unused]] static const bool kResetsWithEachWorld = (World::OnEachNewWorld(&RenderSettings::Reset), true);

}  // namespace engine
