#pragma once
// Keyboard keys the game and its developer shortcuts read. Values follow the phone engine's numbering
// (ASCII where a key has a character, letters in lower case), so a key logged as a number reads the same.

namespace engine {

enum class KeyCode : int {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Alpha0 = 48,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  A = 97,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Delete = 127,
  UpArrow = 273,
  DownArrow = 274,
  RightArrow = 275,
  LeftArrow = 276,
  F1 = 282,
  F2,  // the house-ads developer panel
  F3,  // the frame-time overlay
};

// One past the largest key value, for tables indexed by key.
inline constexpr int kKeyCodeCount = 285;

}  // namespace engine
