#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Physics layers by name. The table is fixed, like the phone engine's project settings:
//
//   0 "Default"   1 "TransparentFX"   2 "Ignore Raycast"   4 "Water"   5 "UI"
//   8 "Ground"    9 "Player"         10 "Enemy"           11 "Obstacle"
//
// Every other layer up to 31 exists but has no name. A mask has bit n set for layer n.
struct LayerMask {
  int value = 0;

  LayerMask() = default;
  LayerMask(int mask) : value(mask) {}
  operator int() const { return value; }

  // -1 for a name not in the table.
  static int NameToLayer(std::string_view name);
  // "" for a layer without a name or out of range.
  static std::string LayerToName(int layer);
  // Unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
