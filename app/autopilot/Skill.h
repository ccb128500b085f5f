#pragma once
// How well the autopilot times its taps at the strength tester.
#include <optional>
#include <string>

enum class Skill { Perfect, Great, Bad, Mixed };

inline std::optional<Skill> ParseSkill(const std::string& name) {
  if (name == "perfect") return Skill::Perfect;
  if (name == "great") return Skill::Great;
  if (name == "bad") return Skill::Bad;
  if (name == "mixed") return Skill::Mixed;
  return std::nullopt;
}
