#include "app/FrameTally.h"

#include <algorithm>
#include <cstdio>

void FrameTally::Add(double frameMs) {
  ++frames_;
  totalMs_ += frameMs;
  slowestMs_ = std::max(slowestMs_, frameMs);
  // A little slack: the sleep that holds the rate wakes a fraction of a millisecond late now and then.
  if (frameMs > budgetMs_ * 1.1) ++late_;
}

std::string FrameTally::Summary() const {
  char text[160];
  std::snprintf(text, sizeof text, "%ld frames, mean %.1f ms, slowest %.1f ms, %ld over the %.1f ms budget",
                frames_, frames_ ? totalMs_ / static_cast<double>(frames_) : 0.0, slowestMs_, late_, budgetMs_);
  return text;
}
