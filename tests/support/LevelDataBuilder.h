#pragma once
// Level data made in code for tests and benchmarks: a flat track with a strength tester, and a
// helper to put objects on it. One place, so every suite builds its levels the same way.
#include <string>
#include <vector>

#include "game/levelfile/LevelData.h"

namespace level_data {

// A flat track `length` long, one segment, with a strength tester at `finaleZ`.
inline LevelData Flat(const std::string& file, int number, float length, float finaleZ, int toObtainPowerUp = 100) {
  LevelData level;
  level.file = file;
  level.number = number;
  level.track.length = length;
  level.track.segments = {{SegmentKind::Flat, 0, length, 0, 0, -1}};
  level.tuning.toObtainPowerUp = toObtainPowerUp;
  level.finale = FinaleData{};
  level.finale->z = finaleZ;
  return level;
}

// Appends an object of a list (partners, diamonds, …) at (x, z) and returns it for its fields.
template <class T>
T& Put(std::vector<T>& list, float x, float z) {
  T& item = list.emplace_back();
  item.x = x;
  item.z = z;
  return item;
}

}  // namespace level_data
