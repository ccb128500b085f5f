#pragma once
#include <functional>
#include <string>
#include <utility>

namespace engine {

class GameObject;

// A template object: a function that builds an object tree with its components and scene values.
// Instantiate runs it and wakes the whole tree only once it is fully built.
struct Prefab {
  std::string name;
  std::function<GameObject*()> build;

  Prefab() = default;
  Prefab(std::string n, std::function<GameObject*()> b) : name(std::move(n)), build(std::move(b)) {}
  explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace engine
