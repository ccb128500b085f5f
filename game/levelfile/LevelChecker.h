#pragma once
// Design rules over a loaded level, the ones a file can break while every field is well-formed:
// the finale exists, the track reaches it and nothing stands beyond it or in its approach; everything
// on the track stays within its width and length and off the hero's start, and what stands on the
// ground (all but partners, diamonds and camera triggers) stays off its gaps; a button comes before
// its gate; scenery stands beside the track and fits the theme; floating props float on water.
// Warnings (the level still plays): a brick wall the hero cannot have gathered 10 partners for, a
// colour gate repeating the single gate before it, a floating prop with no water under it.
#include <vector>

#include "game/levelfile/LevelData.h"
#include "game/levelfile/LevelProblem.h"

class LevelChecker {
 public:
  static std::vector<LevelProblem> Check(const LevelData& level);
};
