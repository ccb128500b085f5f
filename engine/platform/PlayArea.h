#pragma once

namespace engine {

// The game is laid out for a portrait phone: on a window of any other shape it draws into the
// largest 9:16 rectangle that fits, centred, with bars beside or above it. Pixels from the
// bottom-left of the window's framebuffer.
struct PlayArea {
  int x = 0, y = 0, width = 1, height = 1;

  static constexpr int kAspectWidth = 9, kAspectHeight = 16;
  // The play area of a framebuffer of `width` x `height` (sizes below one pixel count as one).
  static PlayArea Fit(int width, int height);
  bool Contains(float px, float py) const { return px >= x && py >= y && px < x + width && py < y + height; }
  bool operator==(const PlayArea&) const = default;
};

}  // namespace engine
