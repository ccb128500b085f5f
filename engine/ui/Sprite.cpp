/*
 * Builds sprites and keeps a table of them by name. Creating a sprite does not list it: Find sees
 * a sprite once it has been passed to Register.
 */
#include "engine/ui/Sprite.h"

#include <map>

namespace engine {

namespace {
// The map is built on first use, so code that runs during static initialisation can already
// register.
std::map<std::string, std::shared_ptr<Sprite>>& Registry() {
  static std::map<std::string, std::shared_ptr<Sprite>> sprites;
  return sprites;
}
}  // namespace

std::shared_ptr<Sprite> Sprite::Create(const std::string& name, std::shared_ptr<Texture> texture) {
  // Measured before the texture is moved on; a null texture gives a 0 by 0 rectangle.
  Rect whole(0, 0, texture ? static_cast<float>(texture->width) : 0,
             texture ? static_cast<float>(texture->height) : 0);
  return Create(name, std::move(texture), whole);
}

std::shared_ptr<Sprite> Sprite::Create(const std::string& name, std::shared_ptr<Texture> texture, Rect rect,
                                       Vector2 pivot, float pixelsPerUnit) {
  auto s = std::make_shared<Sprite>();
  s->name = name;
  s->texture = std::move(texture);
  s->rect = rect;
  s->pivot = pivot;
  // worldSize divides by this, so zero or a negative falls back to 100.
  s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  return s;
}

void Sprite::Register(std::shared_ptr<Sprite> sprite) {
  if (sprite) Registry()[sprite->name] = std::move(sprite);
}

std::shared_ptr<Sprite> Sprite::Find(const std::string& name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second;
}

void Sprite::Unregister(const std::string& name) { Registry().erase(name); }
void Sprite::ClearRegistry() { Registry().clear(); }

std::vector<std::string> Sprite::RegisteredNames() {
  std::vector<std::string> names;
  for (auto& [name, sprite] : Registry()) names.push_back(name);
  return names;
}

}  // namespace engine
