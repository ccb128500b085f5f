/*
 * Turns a skin id into its sprite name and searches a list for it, skipping null entries.
 */
#include "game/ui/HammerSprites.h"

#include <cstdio>

std::string HammerSprites::NameOf(int id) {
  char name[32];
  // Pads to two digits: 7 gives "hammer-07", while 120 keeps all three.
  std::snprintf(name, sizeof name, "hammer-%02d", id);
  return name;
}

std::shared_ptr<engine::Sprite> HammerSprites::Find(
    const std::vector<std::shared_ptr<engine::Sprite>>& sprites, int id) {
  const std::string name = NameOf(id);
  for (const auto& sprite : sprites)
    if (sprite && sprite->name == name) return sprite;
  return nullptr;
}
