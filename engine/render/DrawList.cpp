#include "engine/render/DrawList.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {

void DrawList::Add(Component* component, Kind kind, int& slot) {
  if (slot >= 0) return;
  slot = static_cast<int>(entries_.size());
  entries_.push_back({component, component->transform(), kind, &slot});
}

void DrawList::Remove(int& slot) {
  if (slot < 0 || slot >= static_cast<int>(entries_.size()) || entries_[static_cast<size_t>(slot)].slot != &slot) {
    slot = -1;
    return;
  }
  // The last entry takes the freed place; the order does not matter, the renderer sorts by depth.
  Entry& freed = entries_[static_cast<size_t>(slot)];
  freed = entries_.back();
  *freed.slot = slot;
  entries_.pop_back();
  slot = -1;
}

void DrawList::Join(Component* component, Kind kind, int& slot) {
  World::Current().Get<DrawList>().Add(component, kind, slot);
}

void DrawList::Leave(int& slot) {
  if (auto* list = World::Current().Find<DrawList>())
    list->Remove(slot);
  else
    slot = -1;
}

}  // namespace engine
