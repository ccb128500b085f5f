#pragma once
#include <memory>

#include "engine/render/Material.h"
#include "engine/math/Color.h"

namespace engine {

// Scene-wide look: the sky and the fog. The level master picks them per level theme. Every new
// world starts from the defaults (the values are defined in the .cpp, so whoever uses them links the
// hook that resets them).
struct RenderSettings {
  static std::shared_ptr<Material> skybox;
  static bool fog;
  static Color fogColor;
  static float fogStartDistance;
  static float fogEndDistance;
  static Color ambientLight;

  static void Reset();
};

}  // namespace engine
