#pragma once
// The size of the screen the game draws to, in pixels. It lives beside the platform identity because
// the camera (engine/core) and the UI both read it and the backend that owns the window writes it.

namespace engine {

class Screen {
 public:
  // Headless runs, tests and the autopilot see a 1080x1920 portrait phone unless told otherwise.
  static constexpr int kDefaultWidth = 1080;
  static constexpr int kDefaultHeight = 1920;

  static int width() { return width_; }
  static int height() { return height_; }
  // Called by the window backend at start and on every resize; sizes below one pixel become one,
  // so no reader ever divides by zero.
  static void SetResolution(int width, int height);
  // Back to the headless default; tests that change the size call this when they finish.
  static void Reset() { SetResolution(kDefaultWidth, kDefaultHeight); }

  // Whether the window covers its monitor; the game may set it (the pause menu, F11) and the window
  // follows on its next frame. Headless it only holds the value.
  static inline bool fullScreen = false;

 private:
  static inline int width_ = kDefaultWidth;
  static inline int height_ = kDefaultHeight;
};

}  // namespace engine
