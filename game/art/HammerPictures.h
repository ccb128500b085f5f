#pragma once
// The shop's flat pictures of the eight hammer skins: each hammer's silhouette seen from the side,
// tilted so its head points up and to the right, with a dark edge. The coloured parts show the hero's
// starting colour (pink), the fixed parts their skin's own colour, as the models do.
#include <memory>

#include "engine/render/Material.h"

class HammerPictures {
 public:
  static constexpr int Size = 256;
  // The picture of skin 0..7 (clamped), named "hammer-0N".
  static std::shared_ptr<engine::Texture> Draw(int skin);
};
