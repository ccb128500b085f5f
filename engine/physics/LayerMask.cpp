/*
 * Looks up layer names in a fixed table built on first use, where a layer's number is its index;
 * masks are made from those lookups.
 */
#include "engine/physics/LayerMask.h"

#include <array>

namespace engine {

static constexpr int kLayerCount = 32;

static const std::array<std::string_view, kLayerCount>& LayerNames() {
  static const std::array<std::string_view, kLayerCount> names = [] {
    std::array<std::string_view, kLayerCount> n{};
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    n[8] = "Ground";
    n[9] = "Player";
    n[10] = "Enemy";
    n[11] = "Obstacle";
    return n;
  }();
  return names;
}

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty views, so without this check an empty name would match layer 3.
  if (name.empty()) return -1;
  const auto& names = LayerNames();
  for (int i = 0; i < kLayerCount; ++i)
    if (names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return "";
  return std::string(LayerNames()[static_cast<size_t>(layer)]);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (std::string_view name : names)
    if (int layer = NameToLayer(name); layer >= 0) mask |= 1 << layer;
  return mask;
}

}  // namespace engine
