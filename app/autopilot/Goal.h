#pragma once
// What the autopilot plays for: to win as a keen player does, to lose (it runs into what ends a run
// and retries without the revive video), to be revived at a boss (it lets the boss win the first
// fight, watches the revive video and fights on to win; elsewhere it plays to win), or to browse the
// hammer shop from the start screen.
#include <optional>
#include <string>

enum class Goal { Win, Lose, Revive, Shop };

inline std::optional<Goal> ParseGoal(const std::string& name) {
  if (name == "win") return Goal::Win;
  if (name == "lose") return Goal::Lose;
  if (name == "revive") return Goal::Revive;
  if (name == "shop") return Goal::Shop;
  return std::nullopt;
}
