/*
 * Watches the image's tint and, when it changes, swaps in the glyph of the nearest hammer colour.
 */
#include "game/ui/GlyphIcon.h"

#include "engine/ui/Sprite.h"
#include "game/art/ArtSprites.h"
#include "game/art/Palette.h"

using namespace engine;

HammerColor GlyphIcon::Nearest(const Color& c) {
  HammerColor best = HammerColor::PINK;
  float bestDistance = 1e9f;
  for (HammerColor name : Palette::AllColors) {
    const Color m = Palette::Main(name);
    // The squared distance is enough for ranking. Alpha plays no part, and on a tie the earlier
    // colour stays.
    const float d = (m.r - c.r) * (m.r - c.r) + (m.g - c.g) * (m.g - c.g) + (m.b - c.b) * (m.b - c.b);
    if (d < bestDistance) {
      bestDistance = d;
      best = name;
    }
  }
  return best;
}

void GlyphIcon::Awake() {
  if (!image) image = GetComponent<Image>();
}

void GlyphIcon::LateUpdate() {
  Image* icon = image.get();
  // shown_ starts at -1 in every channel, which no ordinary tint equals, so the first pass sets
  // the sprite.
  if (!icon || icon->color() == shown_) return;
  shown_ = icon->color();
  const std::string name = ArtSprites::GlyphName(Nearest(shown_));
  // Registers the art sprites only when the lookup fails.
  if (!Sprite::Find(name)) ArtSprites::RegisterAll();
  icon->sprite = Sprite::Find(name);
}
