#pragma once
#include <memory>

#include "engine/render/Material.h"
#include "engine/math/Color.h"

namespace engine {

// Scene-wide look: the sky and the fog. The level master picks them per level theme.
struct RenderSettings {
  static inline std::shared_ptr<Material> skybox;
  static inline bool fog = false;
  static inline Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  static inline float fogStartDistance = 40.0f;
  static inline float fogEndDistance = 300.0f;
  static inline Color ambientLight{0.4f, 0.4f, 0.45f, 1.0f};

  static void Reset();
};

}  // namespace engine
