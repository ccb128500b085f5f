#pragma once
// A checked cast between component types that stays cheap when it fails. Scripts ask objects for
// components all the time, and most answers are "no": a plain dynamic_cast pays for walking the
// class tree on every miss. Here an exact type match costs one comparison, and for any other pair
// of types the answer is worked out once and remembered.
#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace engine {

// Null unless `c` is a T. C is deduced, so the component type only needs to be complete where this is used.
template <class T, class C>
T* ComponentCast(C* c) {
  if (!c) return nullptr;
  const std::type_info* type = &typeid(*c);
  if (type == &typeid(T)) return static_cast<T*>(c);
  // One fixed table per target type, filled as new component types are met, so the first meeting in
  // the middle of a run allocates nothing; past its size the cast is simply not remembered. The last
  // type met answers again without the table: a walk over many objects asks about the same few types
  // in turn. The game runs on one thread.
  static const std::type_info* lastType = nullptr;
  static bool lastIs = false;
  if (type == lastType) return lastIs ? static_cast<T*>(c) : nullptr;
  struct Known {
    const std::type_info* type;
    bool is;
  };
  static std::array<Known, 256> known{};
  const std::size_t start = (reinterpret_cast<uintptr_t>(type) >> 4) % known.size();
  for (std::size_t probe = 0; probe < known.size(); ++probe) {
    Known& slot = known[(start + probe) % known.size()];
    if (!slot.type) slot = {type, dynamic_cast<T*>(c) != nullptr};
    if (slot.type == type) {
      lastType = type;
      lastIs = slot.is;
      return lastIs ? static_cast<T*>(c) : nullptr;
    }
  }
  return dynamic_cast<T*>(c);
}

}  // namespace engine
