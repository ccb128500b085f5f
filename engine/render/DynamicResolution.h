#pragma once
#include <array>

namespace engine {

// Picks how large the 3D scene is drawn, as a share of the drawing buffer's width and height, from
// the time between frames: where filling pixels is what holds the frame rate back (a weak GPU, or a
// browser drawing WebGL on the processor), a smaller scene buffer scaled up keeps the game smooth
// while the UI stays sharp at full size. Frames are judged a window at a time by their median, so
// one hitch moves nothing. A slow window drops the scale at once, as far as the pixels it costs say;
// an on-time stretch raises it one step. A scale reached by a step up that then runs slow is left
// for the one below, and the next step up to it waits twice as long (until it once holds for the
// longest wait), so a scale that is just too much for the machine is not tried every few seconds.
class DynamicResolution {
 public:
  struct Settings {
    double targetMs = 1000.0 / 60.0;  // the frame interval to hold
    float minScale = 0.5f, maxScale = 1.0f, step = 0.1f;
    double slowFactor = 1.15;    // a window whose median passes targetMs times this is slow
    double onTimeFactor = 1.06;  // and within this, on time; between the two the scale holds
    int calmWindows = 6;         // on-time windows in a row before a step up
    int maxCalmWindows = 96;     // the longest wait the doubling reaches, and how long a scale holds
                                 // before its failed tries are forgotten
    double ignoreAboveMs = 250;  // longer intervals (a scene loading, a held page) say nothing
  };
  static constexpr int kWindowFrames = 20;

  DynamicResolution() : DynamicResolution(Settings{}) {}
  explicit DynamicResolution(const Settings& settings);

  // One frame's interval in milliseconds; true when the scale changed with it.
  bool AddFrame(double intervalMs);
  float scale() const;
  // Forgets the frames of the window being filled (after a pause or a hidden page); the scale stays.
  void Restart() { filled_ = 0; }

 private:
  int Levels() const;  // steps below the top, the last one at minScale
  void Judge(double medianMs);

  static constexpr int kMaxLevels = 32;

  Settings settings_;
  std::array<double, kWindowFrames> window_{};
  int filled_ = 0;
  int level_ = 0;                               // 0 is maxScale
  int calm_ = 0;                                // on-time windows in a row
  int held_ = 0;                                // windows judged at this level
  bool raised_ = false;                         // this level was reached by a step up
  std::array<int, kMaxLevels + 1> riseWait_{};  // on-time windows before a step up to each level
};

}  // namespace engine
