#pragma once
// The game's own promotional clip for the default house ads, drawn by code: a pink hammer swings
// into a golden bell under the first theme's sky, the bell swings and rings, and the clip loops.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class HouseAdsPromoVideo {
 public:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;
  static constexpr int kFramesPerSecond = 15;
  static constexpr int kFrameCount = 45;  // three seconds

  // Frame `index` as RGBA rows from the top.
  static std::vector<uint8_t> Frame(int index);
  // Encodes every frame into an .mp4 at `path`; false with `error` set when that fails, or when
  // `stop` turns true between frames (the game is closing before the clip was needed).
  static bool Write(const std::string& path, std::string& error, const std::atomic<bool>* stop = nullptr);
};
