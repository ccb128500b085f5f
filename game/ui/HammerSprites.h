#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"

// The hammer pictures every skin display keeps: a list of sprites searched by name, "hammer-"
// followed by the skin id in two decimal digits.
class HammerSprites {
 public:
  static std::string NameOf(int id);
  // The first sprite of `sprites` named for `id`, or null.
  static std::shared_ptr<engine::Sprite> Find(const std::vector<std::shared_ptr<engine::Sprite>>& sprites,
                                              int id);
};
