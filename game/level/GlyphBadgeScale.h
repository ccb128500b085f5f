#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/TransformWatch.h"
#include "engine/math/Types.h"

// Keeps a colour glyph readable from afar: when the badge would show smaller than `minPixels` on
// screen, it grows (up to `maxGrowth` times) so that it does not; close up it keeps its own size.
class GlyphBadgeScale : public engine::Behaviour {
 public:
  float size = 0.34f;      // the glyph's width in its parent's units
  float minPixels = 10;    // at the screen's height as it is
  float maxGrowth = 4;

  void LateUpdate() override;
  // How many pixels tall a glyph `worldSize` across shows at `depth` in front of the main camera.
  static float PixelsAt(float worldSize, float depth);

 private:
  // Takes in the badge's placement again: its world position, its own scale and its parent's.
  void Place(engine::Transform* t);

  // A level has hundreds of badges and most stand still, while the camera moves every frame: what
  // the badge reads of its own transform is kept here, read again only after the transform (or
  // one above it) changed or something anywhere was reparented. Kept together in the badge, so a
  // still badge does not touch its transform at all.
  engine::TransformWatch placement_;
  engine::Vector3 position_{0, 0, 0};
  float scale_ = 1;        // the badge's own local scale (x)
  float parentScale_ = 1;  // the parent's world scale (|y|)
  uint64_t hierarchy_ = 0;
  // The parent's scale, read again only once the parent (or one above it) has changed.
  engine::Vector3 parentLossy_{1, 1, 1};
  const void* scaledParent_ = nullptr;
  uint64_t parentStamp_ = 0;
  uint64_t parentHierarchy_ = 0;
};
