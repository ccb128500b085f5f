/*
 * Turns a level problem into one readable line and sends lists of them to the log. ToString joins
 * file, place and text, and the warning flag it prints also picks the log severity and decides
 * what AnyError counts.
 */
#include "game/levelfile/LevelProblem.h"

#include <charconv>

#include "engine/platform/Log.h"

std::string LevelProblem::ToString() const {
  std::string line = file + ": ";
  if (!place.empty()) line += place + ": ";
  if (warning) line += "warning: ";
  return line + problem;
}

void LevelProblem::LogAll(const std::vector<LevelProblem>& problems) {
  for (const LevelProblem& p : problems) {
    if (p.warning)
      engine::Log::Warning(p.ToString());
    else
      engine::Log::Error(p.ToString());
  }
}

bool LevelProblem::AnyError(const std::vector<LevelProblem>& problems) {
  for (const LevelProblem& p : problems)
    if (!p.warning) return true;
  return false;
}

std::string LevelProblem::FormatNumber(double value) {
  if (value == 0.0) return "0";  // also for -0 after arithmetic
  // The level data are floats: the shortest float text avoids "7.599999904632568" for 7.6.
  char text[32];
  // No terminator is written, so the string is built from the returned end pointer.
  const auto end = std::to_chars(text, text + sizeof text, static_cast<float>(value)).ptr;
  return std::string(text, end);
}
