#pragma once
// The game's icon, drawn by code at any size: a golden bell on a blue rounded square, struck by a
// pink hammer. The window carries it, and the install's PNG icons (16 to 512 pixels) are made from
// it at build time; data/icons/bellstrike.svg draws the same shapes for the scalable icon.
#include <cstdint>
#include <vector>

class AppIcon {
 public:
  // Straight-alpha RGBA, `size` x `size`, rows from the top.
  static std::vector<uint8_t> Draw(int size);
  static constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};
};
