#pragma once

namespace engine {

class ShadowGround;

// Finds, for every blob-shadow caster some camera may see, the first solid (non-trigger) collider of
// the default layers below it, and writes it into the drawing code's ShadowGround. Runs once a frame
// in the render phase, before the draw, when every transform of the frame is final.
class ShadowProbe {
 public:
  static void Find(ShadowGround& shadows);
};

}  // namespace engine
