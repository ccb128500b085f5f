/*
 * Keeps the game's colours in constant tables and turns them into materials. Colour, skin and
 * theme lookups bring their index into range first, so a bad value still gives an entry of the
 * table. The play colours go through Colors, which picks the normal or the colour-vision table by
 * one shared flag, while names come from the normal table alone. Toon materials share one maker
 * that sets the main and shadow colours; the hammer makers then add the skin's gloss.
 */
#include "game/art/Palette.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

using namespace engine;

namespace {

struct NamedColor {
  const char* name;
  Color main, shadow, dark;
};

// By HammerColor: YELLOW, BLUE (the colour named "Green"), PINK. Far apart in hue and in brightness,
// so they stay apart for colour-blind players too (who also get the glyphs).
constexpr NamedColor kColors[3] = {
    {"Yellow", {1.00f, 0.82f, 0.10f}, {0.90f, 0.56f, 0.05f}, {0.66f, 0.48f, 0.04f}},
    {"Green", {0.22f, 0.80f, 0.42f}, {0.10f, 0.56f, 0.32f}, {0.08f, 0.42f, 0.20f}},
    {"Pink", {1.00f, 0.38f, 0.70f}, {0.80f, 0.20f, 0.52f}, {0.60f, 0.14f, 0.38f}},
};

// The colour-vision set (the pause menu's "COLOURS: CLEAR"): a light yellow, a deep blue and a
// vermilion, apart in lightness as well as hue, so they stay apart for red-, green- and blue-blind
// eyes alike. Shadows and flashes are darker copies of each.
constexpr NamedColor kClearColors[3] = {
    {"Yellow", {0.94f, 0.89f, 0.26f}, {0.76f, 0.66f, 0.12f}, {0.56f, 0.52f, 0.10f}},
    {"Green", {0.00f, 0.40f, 0.72f}, {0.00f, 0.26f, 0.52f}, {0.00f, 0.20f, 0.40f}},
    {"Pink", {0.85f, 0.33f, 0.00f}, {0.64f, 0.22f, 0.00f}, {0.48f, 0.16f, 0.00f}},
};

// Atomic because the promotional clip is drawn on a worker while the pause menu may switch sets.
std::atomic<bool> clearColors{false};

// The flag is read at each call, so a switch affects only colours asked for afterwards. Both
// tables must keep the same order, since one index serves either.
const NamedColor& Colors(size_t i) { return Palette::clearColorsOn() ? kClearColors[i] : kColors[i]; }

// The place in this array is the number in the material property, from _Color0 to _Color6.
constexpr std::array<Color, 7> kRainbow = {{{1.00f, 0.26f, 0.26f},
                                            {1.00f, 0.58f, 0.14f},
                                            {1.00f, 0.90f, 0.20f},
                                            {0.30f, 0.86f, 0.36f},
                                            {0.22f, 0.78f, 1.00f},
                                            {0.32f, 0.44f, 1.00f},
                                            {0.72f, 0.36f, 1.00f}}};

// Rows follow SkyTheme, whose value is the index. A ThemeCount raised without a new row would
// leave a null name, which Water and Skybox cannot turn into a string.
constexpr ThemeColors kThemes[Palette::ThemeCount] = {
    {"meadow",
     {0.33f, 0.62f, 1.00f},
     {0.80f, 0.92f, 1.00f},
     {0.78f, 0.90f, 1.00f},
     {0.20f, 0.62f, 0.95f},
     {0.08f, 0.38f, 0.78f}},
    {"desert",
     {0.98f, 0.60f, 0.34f},
     {1.00f, 0.88f, 0.64f},
     {1.00f, 0.85f, 0.64f},
     {0.14f, 0.72f, 0.76f},
     {0.04f, 0.44f, 0.56f}},
    {"snow",
     {0.55f, 0.75f, 0.96f},
     {0.92f, 0.96f, 1.00f},
     {0.90f, 0.94f, 1.00f},
     {0.46f, 0.76f, 0.96f},
     {0.22f, 0.50f, 0.82f}},
    {"night",
     {0.07f, 0.09f, 0.28f},
     {0.36f, 0.26f, 0.56f},
     {0.26f, 0.22f, 0.46f},
     {0.16f, 0.26f, 0.58f},
     {0.06f, 0.10f, 0.30f}},
};

// Kept out of kThemes, so no theme index reaches it.
constexpr ThemeColors kRainbowTheme = {"rainbow",
                                       {0.96f, 0.46f, 0.86f},
                                       {0.46f, 0.90f, 1.00f},
                                       {0.96f, 0.72f, 0.96f},
                                       {0.62f, 0.52f, 1.00f},
                                       {0.36f, 0.22f, 0.82f}};

// The handle has no shadow colour here; HammerHandleMaterial gets one through ShadowOf.
struct SkinLook {
  Color handle, trim, trimShadow;
  float gloss;
};

// By skin id: classic mallet, sledgehammer, axe-hammer, mace-hammer, squeaky hammer, stone club,
// golden war hammer, crystal hammer. The head takes the hero's colour; these are the fixed parts.
constexpr Color kWood{0.70f, 0.46f, 0.26f};
constexpr SkinLook kSkins[Palette::SkinCount] = {
    {kWood, {0.50f, 0.30f, 0.16f}, {0.34f, 0.20f, 0.10f}, 0.2f},
    {kWood, {0.44f, 0.47f, 0.55f}, {0.28f, 0.30f, 0.38f}, 0.7f},
    {kWood, {0.82f, 0.86f, 0.92f}, {0.56f, 0.60f, 0.70f}, 0.8f},
    {{0.34f, 0.35f, 0.42f}, {0.34f, 0.35f, 0.42f}, {0.20f, 0.20f, 0.26f}, 0.6f},
    {{0.98f, 0.98f, 1.00f}, {0.98f, 0.98f, 1.00f}, {0.78f, 0.80f, 0.88f}, 0.4f},
    {{0.56f, 0.42f, 0.30f}, kWood, {0.50f, 0.30f, 0.16f}, 0.05f},
    {{0.20f, 0.26f, 0.46f}, {1.00f, 0.78f, 0.20f}, {0.80f, 0.52f, 0.08f}, 0.9f},
    {{0.62f, 0.66f, 0.74f}, {0.76f, 0.88f, 0.98f}, {0.50f, 0.64f, 0.86f}, 1.0f},
};

// Values over 2 become 2; a negative one would wrap to a huge size_t and end there too.
size_t IndexOf(HammerColor c) { return std::min<size_t>(static_cast<size_t>(c), 2); }
// A skin of -1 gives 0, and 12 gives 7, the last one.
size_t SkinIndex(int skin) { return static_cast<size_t>(std::clamp(skin, 0, Palette::SkinCount - 1)); }

std::string Two(int n) {
  char buf[8];
  // The clamp keeps the text at two digits, so it fits the buffer: 3 gives 03 and 140 gives 99.
  std::snprintf(buf, sizeof buf, "%02d", std::clamp(n, 0, 99));
  return buf;
}

}  // namespace

// Reads the normal table whichever set is on, so ColorNamed and the material names do not change
// with the setting.
std::string_view Palette::NameOf(HammerColor c) { return kColors[IndexOf(c)].name; }

// The match is exact and case-sensitive: "Green" gives BLUE, and an unknown name gives nullopt.
std::optional<HammerColor> Palette::ColorNamed(std::string_view name) {
  for (HammerColor c : AllColors)
    if (NameOf(c) == name) return c;
  return std::nullopt;
}

Color Palette::Main(HammerColor c) { return Colors(IndexOf(c)).main; }
Color Palette::Shadow(HammerColor c) { return Colors(IndexOf(c)).shadow; }
Color Palette::Dark(HammerColor c) { return Colors(IndexOf(c)).dark; }
// Relaxed order is enough because the flag stands alone: both tables are constants, so no other
// data has to become visible with it.
void Palette::SetClearColors(bool on) { clearColors.store(on, std::memory_order_relaxed); }
bool Palette::clearColorsOn() { return clearColors.load(std::memory_order_relaxed); }
Color Palette::GateFrame(HammerColor c) { return Main(c); }
Color Palette::GateCurtain(HammerColor c) {
  Color m = Main(c);
  return Color(m.r, m.g, m.b, 0.35f);
}
const std::array<Color, 7>& Palette::Rainbow() { return kRainbow; }

const ThemeColors& Palette::Theme(SkyTheme theme) { return Theme(static_cast<int>(theme)); }
const ThemeColors& Palette::Theme(int index) { return kThemes[std::clamp(index, 0, ThemeCount - 1)]; }
const ThemeColors& Palette::RainbowTheme() { return kRainbowTheme; }

Color Palette::HammerHandle(int skin) { return kSkins[SkinIndex(skin)].handle; }
Color Palette::HammerDetail(int skin) { return kSkins[SkinIndex(skin)].trim; }
Color Palette::HammerDetailShadow(int skin) { return kSkins[SkinIndex(skin)].trimShadow; }
float Palette::HammerGloss(int skin) { return kSkins[SkinIndex(skin)].gloss; }

// Squaring widens the distance between channels, which adds saturation, and 0.9 darkens even a
// full one: 0.8 and 0.4 become 0.576 and 0.144, a ratio of 4 instead of 2. Alpha is kept.
Color Palette::ShadowOf(const Color& c) {
  auto channel = [](float v) { return std::clamp(v * v * 0.9f, 0.0f, 1.0f); };
  return Color(channel(c.r), channel(c.g), channel(c.b), c.a);
}

std::shared_ptr<Material> Palette::Toon(const std::string& name, const Color& main, const Color& shadow) {
  auto m = std::make_shared<Material>("Toon", name);
  m->SetColor("_Color", main);
  m->SetColor("_SColor", shadow);
  return m;
}

std::shared_ptr<Material> Palette::Toon(const std::string& name, const Color& main) {
  return Toon(name, main, ShadowOf(main));
}

std::shared_ptr<Material> Palette::Unlit(const std::string& name, const Color& color) {
  auto m = std::make_shared<Material>("Unlit", name);
  m->SetColor("_Color", color);
  return m;
}

// Main goes in unchanged, as it does in Partner and PartnerBody; a tint added to just one of them
// would break the hero's comparison by colour value.
std::shared_ptr<Material> Palette::Body(HammerColor c) {
  return Toon(std::string(NameOf(c)), Main(c), Shadow(c));
}

std::shared_ptr<Material> Palette::RainbowMaterial() {
  auto m = std::make_shared<Material>("Rainbow", "Rainbow");
  m->SetColor("_Color", Color::white());
  m->SetColor("_SColor", Color(0.75f, 0.75f, 0.85f));
  for (size_t i = 0; i < kRainbow.size(); ++i) m->SetColor("_Color" + std::to_string(i), kRainbow[i]);
  m->SetFloat("_Speed", 1.5f);  // bands per second sliding along the model
  return m;
}

// The skin changes only the name and the gloss; the colour pair depends on the colour alone.
std::shared_ptr<Material> Palette::Hammer(int skin, HammerColor c) {
  auto m = Toon("Hammer_" + Two(skin) + "_" + std::string(NameOf(c)), Main(c), Shadow(c));
  m->SetFloat("_Gloss", HammerGloss(skin));
  return m;
}

std::shared_ptr<Material> Palette::HammerDetailMaterial(int skin) {
  auto m = Toon("HammerDetail_" + Two(skin), HammerDetail(skin), HammerDetailShadow(skin));
  m->SetFloat("_Gloss", HammerGloss(skin));
  return m;
}

std::shared_ptr<Material> Palette::HammerHandleMaterial(int skin) {
  auto m = Toon("HammerHandle_" + Two(skin), HammerHandle(skin));
  m->SetFloat("_Gloss", HammerGloss(skin));
  return m;
}

// The name puts colour before skin, the reverse of Hammer, and it goes on into the partner
// object's name, so its form matters.
std::shared_ptr<Material> Palette::Partner(int skin, HammerColor c) {
  auto m = Toon(std::string(NameOf(c)) + "_" + Two(skin), Main(c), Shadow(c));
  m->SetFloat("_Gloss", HammerGloss(skin));
  return m;
}

// The same colour pair as Body under another name, with no gloss set.
std::shared_ptr<Material> Palette::PartnerBody(HammerColor c) {
  return Toon("PartnerBody_" + std::string(NameOf(c)), Main(c), Shadow(c));
}

std::shared_ptr<Material> Palette::Water(const ThemeColors& theme, std::shared_ptr<Texture> ripples) {
  auto m = std::make_shared<Material>("Water", std::string("Water_") + theme.name);
  // The theme gives only the tint; its alpha is replaced by 0.9 here.
  m->SetColor("_Color", Color(theme.water.r, theme.water.g, theme.water.b, 0.9f));
  m->SetColor("_DeepColor", theme.waterDeep);
  m->SetTexture("_MainTex", std::move(ripples));
  m->SetMainTextureScale({1, 1});
  return m;
}

std::shared_ptr<Material> Palette::Skybox(const ThemeColors& theme) {
  auto m = std::make_shared<Material>("Skybox", std::string("Sky_") + theme.name);
  m->SetColor("_Color", theme.skyTop);
  m->SetColor("_TopColor", theme.skyTop);
  m->SetColor("_BottomColor", theme.skyBottom);
  return m;
}

// The shadow is given outright: ShadowOf would only lower the blue from 1 to 0.9, while here it
// drops to 0.5.
std::shared_ptr<Material> Palette::BossBodyMaterial() {
  // The boss's first colour pair; its own code picks one of four at the start.
  return Toon("Boss", BossBody, Color(0, 0, 0.5f, 1));
}
