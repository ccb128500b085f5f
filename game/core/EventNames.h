#pragma once

// The names of the bus's events, so a typo fails to compile instead of silently reaching no one.
// "UpdateDiamonUI" keeps its spelling: it is the game's own name for the event.
namespace EventNames {
inline constexpr const char* UpdateHammer = "UpdateHammer";
inline constexpr const char* UpdateShop = "UpdateShop";
inline constexpr const char* UpdateDiamonUI = "UpdateDiamonUI";
}  // namespace EventNames
