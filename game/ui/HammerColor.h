#pragma once

// Colour variant of a hammer model; the colour names map to it as "Yellow" -> YELLOW,
// "Green" -> BLUE, "Pink" -> PINK.
enum class HammerColor { YELLOW = 0, BLUE = 1, PINK = 2 };
