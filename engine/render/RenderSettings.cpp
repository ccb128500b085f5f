#include "engine/render/RenderSettings.h"

namespace engine {

void RenderSettings::Reset() {
  skybox.reset();
  fog = false;
  fogColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
  fogStartDistance = 40.0f;
  fogEndDistance = 300.0f;
  ambientLight = Color(0.4f, 0.4f, 0.45f, 1.0f);
}

}  // namespace engine
