#pragma once
// Keeps count of the window's frame times, so a session can say whether it held its frame rate.
#include <string>

class FrameTally {
 public:
  explicit FrameTally(int targetFps) : budgetMs_(1000.0 / targetFps) {}

  void Add(double frameMs);
  // "1200 frames, mean 15.1 ms, slowest 22.0 ms, 3 over the 16.7 ms budget".
  std::string Summary() const;

  long frames() const { return frames_; }
  long late() const { return late_; }

 private:
  double budgetMs_;
  long frames_ = 0, late_ = 0;
  double totalMs_ = 0, slowestMs_ = 0;
};
