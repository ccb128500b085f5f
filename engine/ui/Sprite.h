#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/math/Types.h"
#include "engine/ui/Rect.h"

namespace engine {

// A named picture: a rectangle of a texture with a pivot. Procedural art registers its sprites by
// name at start-up ("hammer-00" …) and the game finds them with Sprite::Find.
class Sprite {
 public:
  std::string name;
  std::shared_ptr<Texture> texture;
  Rect rect;                  // texture pixels, origin at the bottom-left of the texture
  Vector2 pivot{0.5f, 0.5f};  // fraction of the rectangle at the sprite's position
  float pixelsPerUnit = 100;  // texture pixels per world unit, for sprite renderers

  // The whole texture when no rectangle is given.
  static std::shared_ptr<Sprite> Create(const std::string& name, std::shared_ptr<Texture> texture);
  static std::shared_ptr<Sprite> Create(const std::string& name, std::shared_ptr<Texture> texture, Rect rect,
                                        Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);

  // Size in world units at scale 1.
  Vector2 worldSize() const { return rect.size() / pixelsPerUnit; }
  float aspect() const { return rect.height > 0 ? rect.width / rect.height : 1; }

  // The registry of named sprites, shared by every world; a name registered again is replaced.
  static void Register(std::shared_ptr<Sprite> sprite);
  // The sprite registered under `name`, or null.
  static std::shared_ptr<Sprite> Find(const std::string& name);
  static void Unregister(const std::string& name);
  static void ClearRegistry();
  static std::vector<std::string> RegisteredNames();
};

}  // namespace engine
