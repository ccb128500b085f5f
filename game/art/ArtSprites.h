#pragma once
// The game's flat pictures, drawn by code at start-up and registered by name in the sprite registry
// (engine::Sprite::Find). Names:
//   "sign-plus", "sign-minus"                 the signs over the hero for a gained or lost partner
//   "glyph-green", "glyph-yellow", "glyph-pink"  the colour glyphs, white on a dark edge so an image's
//                                             colour tints them (the HUD's partner icon)
//   "hammer-00" … "hammer-07"                 the hammer skins' pictures, 256 x 256
//   "smile-happy", "smile-sad"                round faces for the result panels
//   "ui-panel", "ui-circle"                   white rounded rectangle and circle for UI backgrounds
//   "icon-diamond"                            the diamond counter's gem
//   "water-meadow" … "water-night", "water-rainbow"  tileable ripples for each theme's water
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/ui/Sprite.h"
#include "game/art/Palette.h"
#include "game/ui/HammerColor.h"

class ArtSprites {
 public:
  static constexpr int SignSize = 256;
  static constexpr int GlyphSize = 128;
  static constexpr int SmileSize = 256;
  static constexpr int PanelSize = 128;
  static constexpr int IconSize = 128;
  static constexpr int WaterSize = 256;

  // Draws every picture and registers its sprite; running it again replaces them.
  static void RegisterAll();
  // Every name RegisterAll registers.
  static std::vector<std::string> Names();

  static std::string HammerPictureName(int skin);          // "hammer-03"
  static std::string GlyphName(HammerColor color);         // "glyph-pink"
  static std::string WaterName(const ThemeColors& theme);  // "water-" + the theme's name

  // Each call draws a new texture.
  static std::shared_ptr<engine::Texture> Sign(bool plus);
  static std::shared_ptr<engine::Texture> Glyph(HammerColor color);
  static std::shared_ptr<engine::Texture> Smile(bool happy);
  static std::shared_ptr<engine::Texture> Panel();
  static std::shared_ptr<engine::Texture> Circle();
  static std::shared_ptr<engine::Texture> Ring();  // a circle's outline: a spinner's track
  static std::shared_ptr<engine::Texture> DiamondIcon();
  // Ripples in the theme's water colours; the pattern repeats exactly across the texture's edges.
  static std::shared_ptr<engine::Texture> WaterRipples(const ThemeColors& theme);

  // The registered water texture of a theme, drawing and registering it first if it is missing.
  static std::shared_ptr<engine::Texture> WaterTexture(const ThemeColors& theme);
};
