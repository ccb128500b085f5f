#pragma once
// A checked cast between component types that stays cheap when it fails. Scripts ask objects for
// components all the time, and most answers are "no": a plain dynamic_cast pays for walking the
// class tree on every miss. Here an exact type match costs one comparison, and for any other pair
// of types the answer is worked out once and remembered.
#include <typeinfo>
#include <unordered_map>

namespace engine {

// Null unless `c` is a T. C is deduced, so the component type only needs to be complete where this is used.
template <class T, class C>
T* ComponentCast(C* c) {
  if (!c) return nullptr;
  const std::type_info* type = &typeid(*c);
  if (type == &typeid(T)) return static_cast<T*>(c);
  // One table per target type, filled as new component types are met; the game runs on one thread.
  // The last type met answers again without the table: a walk over many objects asks about the
  // same few types in turn.
  static std::unordered_map<const std::type_info*, bool> known;
  static const std::type_info* lastType = nullptr;
  static bool lastIs = false;
  if (type != lastType) {
    auto it = known.find(type);
    if (it == known.end()) it = known.emplace(type, dynamic_cast<T*>(c) != nullptr).first;
    lastType = type;
    lastIs = it->second;
  }
  return lastIs ? static_cast<T*>(c) : nullptr;
}

}  // namespace engine
