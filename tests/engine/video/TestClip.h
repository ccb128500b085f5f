#pragma once
// Small generated clips for the video tests: frame i is filled with one colour that tells it apart.
#include <array>
#include <cstdint>
#include <string>

namespace engine::test {

struct TestClip {
  static constexpr int kWidth = 64, kHeight = 48;
  static std::array<uint8_t, 3> ColourOf(int frame) {
    return {static_cast<uint8_t>(20 + frame * 20), static_cast<uint8_t>(230 - frame * 20), 90};
  }
  // Encodes `frames` frames at `fps` into an .mp4 at `path`; false when encoding failed.
  static bool Write(const std::string& path, int frames, int fps);
  // Which frame's colour the pixel comes closest to.
  static int FrameOf(const std::array<uint8_t, 4>& pixel, int frames);
};

}  // namespace engine::test
