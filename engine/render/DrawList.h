#pragma once
#include <vector>

#include "engine/core/Subsystem.h"

namespace engine {

class Component;
class Transform;

// Every live thing the scene renderer draws: mesh renderers, particle systems, sprite renderers and
// 3D texts. They join as they become live and leave as they become dormant, so a frame walks these
// instead of every object and component of the scene.
class DrawList : public Subsystem {
 public:
  static constexpr SubsystemOrder kFrameOrder = SubsystemOrder::Registry;
  enum class Kind { Mesh, Particles, Sprite, Text };
  struct Entry {
    Component* component;
    Transform* transform;  // the component's, which an object keeps for its life
    Kind kind;
    int* slot;  // the component's own index into the list, kept up to date here
  };

  // `slot` is the component's field that remembers its place; -1 while it is not listed.
  void Add(Component* component, Kind kind, int& slot);
  void Remove(int& slot);
  const std::vector<Entry>& entries() const { return entries_; }

  // What a component does as it becomes live or dormant.
  static void Join(Component* component, Kind kind, int& slot);
  static void Leave(int& slot);

 private:
  std::vector<Entry> entries_;
};

}  // namespace engine
