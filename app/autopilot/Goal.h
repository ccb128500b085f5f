#pragma once
// What the autopilot plays for: to win as a keen player does, to lose (it runs into what ends a run
// and retries without the revive video), or to browse the hammer shop from the start screen.
#include <optional>
#include <string>

enum class Goal { Win, Lose, Shop };

inline std::optional<Goal> ParseGoal(const std::string& name) {
  if (name == "win") return Goal::Win;
  if (name == "lose") return Goal::Lose;
  if (name == "shop") return Goal::Shop;
  return std::nullopt;
}
