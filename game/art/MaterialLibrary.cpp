/*
 * Creates a level's shared materials in one run of the constructor and then hands them out by
 * reference. The private lists are indexed by colour slot, skin id or theme number, so a lookup
 * costs no more than an array access. Order matters inside the constructor: the partner hammer
 * makers receive the library after its colour and skin lists are filled, and the water material
 * uses the first theme's texture. References returned by the accessors point into the library and
 * are valid only while it lives.
 */
#include "game/art/MaterialLibrary.h"

#include <algorithm>
#include <string>

#include "game/art/ArtSprites.h"
#include "game/art/HammerModels.h"
#include "game/art/Palette.h"

using namespace engine;

namespace {
// Values of 2 and above share slot 2, so the index never runs past the three-element arrays.
size_t Slot(HammerColor c) { return std::min<size_t>(static_cast<size_t>(c), 2); }
}  // namespace

MaterialLibrary::MaterialLibrary() {
  for (HammerColor c : Palette::AllColors) {
    size_t i = Slot(c);
    bodies_[i] = Palette::Body(c);
    partnerBodies_[i] = Palette::PartnerBody(c);
    gateFrames_[i] =
        Palette::Toon("Gate_" + std::string(Palette::NameOf(c)), Palette::GateFrame(c), Palette::Shadow(c));
    gateCurtains_[i] =
        Palette::Unlit("GateCurtain_" + std::string(Palette::NameOf(c)), Palette::GateCurtain(c));
    // Appending in ascending order makes the list index equal to the skin id. Each colour needs a
    // slot of its own: two colours in one slot would append to the same lists and double their
    // length.
    for (int skin = 0; skin < Palette::SkinCount; ++skin) {
      hammers_[i].push_back(Palette::Hammer(skin, c));
      partners_[i].push_back(Palette::Partner(skin, c));
    }
  }
  for (int skin = 0; skin < Palette::SkinCount; ++skin) {
    hammerDetails_.push_back(Palette::HammerDetailMaterial(skin));
    hammerHandles_.push_back(Palette::HammerHandleMaterial(skin));
  }
  // The maker is handed a library that is still being built: the colour and skin lists above are
  // filled, while the rainbow, theme, figure and prop members set below are still null or empty.
  for (HammerColor c : Palette::AllColors) partnerHammers_[Slot(c)] = HammerModels::Maker(*this, c, true);
  rainbow_ = Palette::RainbowMaterial();

  // The three theme lists grow in step, so index t means the same theme in each of them.
  for (int t = 0; t < Palette::ThemeCount; ++t) {
    const ThemeColors& theme = Palette::Theme(t);
    skyboxes_.push_back(Palette::Skybox(theme));
    fogColors_.push_back(theme.fog);
    waterTextures_.push_back(ArtSprites::WaterTexture(theme));
  }
  const ThemeColors& rainbowTheme = Palette::RainbowTheme();
  rainbowSkybox_ = Palette::Skybox(rainbowTheme);
  for (size_t i = 0; i < Palette::Rainbow().size(); ++i)
    rainbowSkybox_->SetColor("_Band" + std::to_string(i), Palette::Rainbow()[i]);
  rainbowWaterTexture_ = ArtSprites::WaterTexture(rainbowTheme);
  // Must follow the theme loop, which creates waterTextures_[0]; at least one theme has to exist.
  water_ = Palette::Water(Palette::Theme(0), waterTextures_[0]);

  // The loop variables called skin are out of scope here, so this sets the public member.
  skin = Palette::Toon("Skin", Palette::Skin, Palette::SkinShadow);
  hair = Palette::Toon("Hair", Palette::Hair);
  eyes = Palette::Unlit("Eyes", Palette::Eyes);
  pants = Palette::Toon("Pants", Palette::Pants);
  shoes = Palette::Toon("Shoes", Palette::Shoes, Color(0.72f, 0.74f, 0.82f));
  glove = Palette::Toon("Glove", Palette::Glove, Color(0.78f, 0.80f, 0.88f));
  glyph = Palette::Unlit("Glyph", Palette::Glyph);
  glyphEdge = Palette::Unlit("GlyphEdge", Palette::GlyphEdge);
  boss = Palette::BossBodyMaterial();
  bossLimbs = Palette::Toon("BossLimbs", Palette::BossLimbs);

  track = Palette::Toon("Track", Palette::Track, Palette::TrackShadow);
  trackEdge = Palette::Toon("TrackEdge", Palette::TrackEdge);
  hazard = Palette::Toon("Hazard", Palette::Hazard);
  hazardStripe = Palette::Toon("HazardStripe", Palette::HazardStripe, Color(0.80f, 0.80f, 0.86f));
  metal = Palette::Toon("Metal", Palette::Metal);
  wood = Palette::Toon("Wood", Palette::Wood);
  brickA = Palette::Toon("BrickA", Palette::BrickA);
  brickB = Palette::Toon("BrickB", Palette::BrickB);
  lava = Palette::Toon("Lava", Palette::Lava, Palette::LavaShadow);
  lavaCrust = Palette::Toon("LavaCrust", Palette::LavaShadow, Color(0.45f, 0.06f, 0.04f));
  diamond = Palette::Toon("Diamond", Palette::Diamond, Palette::DiamondShadow);
  gold = Palette::Toon("Gold", Palette::Gold, Palette::GoldShadow);
  buttonBase = Palette::Toon("ButtonBase", Palette::ButtonBase);
  buttonCap = Palette::Toon("ButtonCap", Palette::ButtonCap);
  testerBody = Palette::Toon("TesterBody", Palette::TesterBody);
  testerColumn = Palette::Toon("TesterColumn", Palette::TesterColumn, Color(0.80f, 0.76f, 0.70f));
  light = Palette::Unlit("Light", Palette::Light);
  cube = Palette::Toon("Cube", Palette::CubeRest, Color(0.78f, 0.80f, 0.88f));
  finishDark = Palette::Toon("FinishDark", Palette::FinishDark);
  finishLight = Palette::Toon("FinishLight", Palette::FinishLight, Color(0.80f, 0.80f, 0.86f));
  stopLine = Palette::Unlit("StopLine", Palette::StopLine);
}

const MaterialLibrary::MaterialPtr& MaterialLibrary::Body(HammerColor c) const { return bodies_[Slot(c)]; }
const MaterialLibrary::MaterialList& MaterialLibrary::Hammers(HammerColor c) const {
  // The whole list is returned, so the caller does the indexing and must keep the skin id in range
  // itself.
  return hammers_[Slot(c)];
}
const MaterialLibrary::MaterialPtr& MaterialLibrary::HammerDetail(int skin) const {
  // Skin ids are clamped here: -1 gives the first material and SkinCount gives the last.
  return hammerDetails_[static_cast<size_t>(std::clamp(skin, 0, Palette::SkinCount - 1))];
}
const MaterialLibrary::MaterialPtr& MaterialLibrary::HammerHandle(int skin) const {
  return hammerHandles_[static_cast<size_t>(std::clamp(skin, 0, Palette::SkinCount - 1))];
}
const MaterialLibrary::MaterialList& MaterialLibrary::Partners(HammerColor c) const {
  return partners_[Slot(c)];
}
const MaterialLibrary::MaterialPtr& MaterialLibrary::PartnerBody(HammerColor c) const {
  return partnerBodies_[Slot(c)];
}
const std::shared_ptr<const HammerModelMaker>& MaterialLibrary::PartnerHammers(HammerColor c) const {
  return partnerHammers_[Slot(c)];
}
const MaterialLibrary::MaterialPtr& MaterialLibrary::GateFrame(HammerColor c) const {
  return gateFrames_[Slot(c)];
}
const MaterialLibrary::MaterialPtr& MaterialLibrary::GateCurtain(HammerColor c) const {
  return gateCurtains_[Slot(c)];
}
Color MaterialLibrary::RainbowFog() const { return Palette::RainbowTheme().fog; }
