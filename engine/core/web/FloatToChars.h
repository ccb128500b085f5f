// Floating-point std::to_chars for the browser build: emscripten's libc++ 13 has only the integer
// overloads. Included ahead of every source there; on the desktop only its test includes it, and
// only the browser gets the std overloads. It gives the same plain
// shortest round-trip text: the fewest significant digits that read back as the same value, in fixed
// or scientific notation, whichever is shorter (fixed on a tie).
#pragma once
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace bellstrike_web {

template <class T>
inline T ReadBack(const char* text) {
  if constexpr (sizeof(T) == sizeof(float)) return std::strtof(text, nullptr);
  return std::strtod(text, nullptr);
}

template <class T>
inline std::to_chars_result ShortestToChars(char* first, char* last, T value, int maxDigits) {
  char sci[64];
  int digits = 1;
  for (; digits < maxDigits; ++digits) {
    std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(value));
    if (ReadBack<T>(sci) == value) break;
  }
  std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(value));
  const char* e = std::strchr(sci, 'e');
  char fixed[400];
  const char* out = sci;
  if (e) {
    const int exponent = std::atoi(e + 1);
    const int decimals = digits - 1 - exponent > 0 ? digits - 1 - exponent : 0;
    std::snprintf(fixed, sizeof fixed, "%.*f", decimals, static_cast<double>(value));
    if (std::strlen(fixed) <= std::strlen(sci)) out = fixed;
  }
  const size_t n = std::strlen(out);
  if (static_cast<size_t>(last - first) < n) return {last, std::errc::value_too_large};
  std::memcpy(first, out, n);
  return {first + n, std::errc()};
}

}  // namespace bellstrike_web

#ifdef __EMSCRIPTEN__
namespace std {
inline to_chars_result to_chars(char* first, char* last, float value) {
  return bellstrike_web::ShortestToChars(first, last, value, 9);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
  return bellstrike_web::ShortestToChars(first, last, value, 17);
}
}  // namespace std
#endif
