#pragma once
// The game's colours, in one place, and the materials made from them.
//
// The hero compares partners by colour value, so the main colour of a colour name is defined once
// here (Main) and every body, partner and hammer material of that name copies it exactly.
// Colour is never the only cue: each colour name also has its own glyph (ColorGlyph).
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Material.h"
#include "engine/math/Color.h"
#include "game/ui/HammerColor.h"

// Sky, fog and water themes, in the order of the level master's theme arrays.
enum class SkyTheme { Meadow = 0, Desert = 1, Snow = 2, Night = 3 };

struct ThemeColors {
  const char* name;
  engine::Color skyTop;
  engine::Color skyBottom;  // at the horizon
  engine::Color fog;
  engine::Color water;      // the water's tint
  engine::Color waterDeep;  // the dark of the ripples
};

class Palette {
 public:
  static constexpr int ThemeCount = 4;
  static constexpr int SkinCount = 8;
  static constexpr int ColorCount = 3;
  static constexpr std::array<HammerColor, 3> AllColors = {HammerColor::YELLOW, HammerColor::BLUE,
                                                           HammerColor::PINK};

  // "Yellow", "Green", "Pink" and back.
  static std::string_view NameOf(HammerColor c);
  static std::optional<HammerColor> ColorNamed(std::string_view name);

  // The colour-vision mode: the three play colours swapped for a set that stays apart under every
  // common colour blindness (names and glyphs stay). Levels built afterwards use it.
  static void SetClearColors(bool on);
  static bool clearColorsOn();
  static engine::Color Main(HammerColor c);    // "_Color" of bodies, partners and hammers
  static engine::Color Shadow(HammerColor c);  // their "_SColor"
  static engine::Color Dark(HammerColor c);    // the tint shown for a moment when the hero shrinks
  static engine::Color GateFrame(HammerColor c);
  static engine::Color GateCurtain(HammerColor c);  // see-through sheet across a colour gate
  static const std::array<engine::Color, 7>& Rainbow();

  static const ThemeColors& Theme(SkyTheme theme);
  static const ThemeColors& Theme(int index);  // clamped into the themes
  static const ThemeColors& RainbowTheme();

  // The look of each hammer skin's fixed parts: its handle, its trim (bands, spikes, blade) and how
  // glossy it is.
  static engine::Color HammerHandle(int skin);
  static engine::Color HammerDetail(int skin);
  static engine::Color HammerDetailShadow(int skin);
  static float HammerGloss(int skin);

  // Figures.
  static constexpr engine::Color Skin{1.00f, 0.80f, 0.64f};
  static constexpr engine::Color SkinShadow{0.88f, 0.60f, 0.48f};
  static constexpr engine::Color Hair{0.30f, 0.20f, 0.16f};
  static constexpr engine::Color Eyes{0.10f, 0.10f, 0.14f};
  static constexpr engine::Color Pants{0.20f, 0.26f, 0.46f};
  static constexpr engine::Color Shoes{0.96f, 0.96f, 0.98f};
  static constexpr engine::Color Glove{1.00f, 1.00f, 1.00f};
  static constexpr engine::Color Glyph{1.00f, 1.00f, 1.00f};
  static constexpr engine::Color GlyphEdge{0.16f, 0.16f, 0.22f};
  static constexpr engine::Color BossBody{0, 0, 1};  // the boss's first random colour
  static constexpr engine::Color BossLimbs{0.30f, 0.30f, 0.36f};

  // Track and props.
  static constexpr engine::Color Track{0.90f, 0.92f, 0.96f};
  static constexpr engine::Color TrackShadow{0.70f, 0.74f, 0.84f};
  static constexpr engine::Color TrackEdge{0.38f, 0.44f, 0.62f};
  static constexpr engine::Color Hazard{0.95f, 0.22f, 0.22f};
  static constexpr engine::Color HazardStripe{1.00f, 1.00f, 1.00f};
  static constexpr engine::Color Metal{0.62f, 0.66f, 0.74f};
  static constexpr engine::Color Wood{0.70f, 0.46f, 0.26f};
  static constexpr engine::Color BrickA{0.86f, 0.40f, 0.26f};
  static constexpr engine::Color BrickB{0.76f, 0.32f, 0.22f};
  static constexpr engine::Color Lava{1.00f, 0.48f, 0.08f};
  static constexpr engine::Color LavaShadow{0.85f, 0.15f, 0.05f};
  static constexpr engine::Color Diamond{0.36f, 0.88f, 1.00f};
  static constexpr engine::Color DiamondShadow{0.14f, 0.50f, 0.92f};
  static constexpr engine::Color Gold{1.00f, 0.78f, 0.20f};
  static constexpr engine::Color GoldShadow{0.80f, 0.52f, 0.08f};
  static constexpr engine::Color ButtonBase{0.32f, 0.34f, 0.42f};
  static constexpr engine::Color ButtonCap{0.20f, 0.62f, 1.00f};  // turns red when pressed
  static constexpr engine::Color TesterBody{0.92f, 0.26f, 0.30f};
  static constexpr engine::Color TesterColumn{0.98f, 0.96f, 0.90f};
  static constexpr engine::Color Light{1.00f, 0.95f, 0.45f};
  static constexpr engine::Color CubeRest{0.96f, 0.96f, 0.98f};
  static constexpr engine::Color FinishDark{0.12f, 0.12f, 0.16f};
  static constexpr engine::Color FinishLight{1.00f, 1.00f, 1.00f};
  static constexpr engine::Color StopLine{1.00f, 0.86f, 0.20f};

  // A shadow colour made from a main colour: darker and a little more saturated.
  static engine::Color ShadowOf(const engine::Color& c);

  // Materials. Each call makes a new one; MaterialLibrary makes the set a level shares.
  // "Toon": "_Color" main colour, "_SColor" shadow colour.
  static std::shared_ptr<engine::Material> Toon(const std::string& name, const engine::Color& main,
                                                const engine::Color& shadow);
  static std::shared_ptr<engine::Material> Toon(const std::string& name, const engine::Color& main);
  // "Unlit": "_Color" drawn as it is (glyphs, lights, see-through sheets).
  static std::shared_ptr<engine::Material> Unlit(const std::string& name, const engine::Color& color);
  // The hero's body in a colour (its greenMat, yellowMat, pinkMat), named after the colour.
  static std::shared_ptr<engine::Material> Body(HammerColor c);
  // "Rainbow": the power-up and perfect-finish look; "_Color" white, the bands in "_Color0".."_Color6".
  static std::shared_ptr<engine::Material> RainbowMaterial();
  // The coloured part of hammer `skin` for the hero's hammers, e.g. "Hammer_03_Pink".
  static std::shared_ptr<engine::Material> Hammer(int skin, HammerColor c);
  // The fixed parts of hammer `skin`: its trim and its handle.
  static std::shared_ptr<engine::Material> HammerDetailMaterial(int skin);
  static std::shared_ptr<engine::Material> HammerHandleMaterial(int skin);
  // A partner's hammer in a colour; the partner's object is renamed "Enemy_" + its name ("Pink_03").
  static std::shared_ptr<engine::Material> Partner(int skin, HammerColor c);
  static std::shared_ptr<engine::Material> PartnerBody(HammerColor c);
  // "Water": "_MainTex" the theme's ripples, tiled by the water handler; "_Color" the tint.
  static std::shared_ptr<engine::Material> Water(const ThemeColors& theme,
                                                 std::shared_ptr<engine::Texture> ripples);
  // "Skybox": "_Color" and "_TopColor" the zenith, "_BottomColor" the horizon.
  static std::shared_ptr<engine::Material> Skybox(const ThemeColors& theme);
  static std::shared_ptr<engine::Material> BossBodyMaterial();
};
