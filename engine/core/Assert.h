#pragma once
// Engine invariants: checked in debug and sanitizer builds (where NDEBUG is off or the sanitizers
// are on), compiled out of the release game. A broken invariant is the engine's own bug, so it
// stops at once with the condition and the reason, like the asserts of the engines we learn from.
#include <cstdio>
#include <cstdlib>

#if !defined(NDEBUG) || defined(BELLSTRIKE_ASSERTS)
#define ENGINE_ASSERT(condition, why)                                                              \
  do {                                                                                             \
    if (!(condition)) {                                                                            \
      std::fprintf(stderr, "%s:%d: engine invariant broken: %s (%s)\n", __FILE__, __LINE__, #condition, \
                   why);                                                                           \
      std::abort();                                                                                \
    }                                                                                              \
  } while (false)
#else
#define ENGINE_ASSERT(condition, why) \
  do {                                \
  } while (false)
#endif
