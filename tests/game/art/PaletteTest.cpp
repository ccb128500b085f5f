/*
 * Checks the game's colour tables and the materials built from them. The first tests call Palette
 * directly: names and HammerColor values must map both ways, and colours that the player has to
 * tell apart must lie a minimum distance from each other. The fixture tests then read shader names
 * and colour properties from a MaterialLibrary and compare them with Palette's values. Equality is
 * exact wherever a material must carry a palette colour, while distance and luminance are used
 * where colours only have to look different or darker.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/core/World.h"
#include "game/art/MaterialLibrary.h"
#include "game/art/Palette.h"

using namespace engine;

namespace {

// Weighted brightness with the Rec. 709 factors: green counts most and blue least. The weights add
// up to 1, so white gives 1 and black 0. Alpha plays no part.
float Luminance(const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }
// Straight-line distance in RGB, alpha ignored. Black to white is the square root of 3, about
// 1.73, which gives the scale for the 0.5, 0.2 and 0.1 limits below.
float Distance(const Color& a, const Color& b) {
  return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

// Each test gets a new fixture, so nothing a test does to the library reaches the next one.
class MaterialLibraryTest : public ::testing::Test {
 protected:
  // Declared before the library, so the world exists when the library is constructed and is
  // destroyed after it.
  World world;
  MaterialLibrary library;
};

}  // namespace

TEST(PaletteColors, NamesMapToHammerColoursBothWays) {
  const std::pair<const char*, HammerColor> names[] = {
      {"Yellow", HammerColor::YELLOW}, {"Green", HammerColor::BLUE}, {"Pink", HammerColor::PINK}};
  for (auto [name, color] : names) {
    EXPECT_EQ(Palette::NameOf(color), name);
    EXPECT_EQ(Palette::ColorNamed(name), color);
  }
  // HammerColor::BLUE goes by the name "Green", so the enumerator's own word is not a name and the
  // lookup gives an empty optional.
  EXPECT_FALSE(Palette::ColorNamed("Blue").has_value());
  EXPECT_FALSE(Palette::ColorNamed("pink").has_value());  // names compare exactly
}

TEST(PaletteColors, TheThreeColoursStandApartAndTheirTintsAreDarker) {
  for (HammerColor a : Palette::AllColors) {
    SCOPED_TRACE(std::string(Palette::NameOf(a)));
    // Darker is judged on the weighted sum, so one channel may rise as long as the whole gets
    // dimmer.
    EXPECT_LT(Luminance(Palette::Dark(a)), Luminance(Palette::Main(a)));
    EXPECT_LT(Luminance(Palette::Shadow(a)), Luminance(Palette::Main(a)));
    EXPECT_LT(Palette::GateCurtain(a).a, 1.0f);
    for (HammerColor b : Palette::AllColors) {
      if (a != b) {
        EXPECT_GT(Distance(Palette::Main(a), Palette::Main(b)), 0.5f) << Palette::NameOf(b);
      }
    }
  }
}

TEST(PaletteColors, ThemesAreDistinctAndRainbowHasSevenBands) {
  std::set<std::string> names;
  for (int i = 0; i < Palette::ThemeCount; ++i) {
    names.insert(Palette::Theme(i).name);
    // Starting j below i takes each pair once and never compares a theme with itself, which would
    // give distance 0.
    for (int j = 0; j < i; ++j) EXPECT_GT(Distance(Palette::Theme(i).skyTop, Palette::Theme(j).skyTop), 0.1f);
  }
  EXPECT_EQ(names.size(), 4u);
  EXPECT_EQ(std::string(Palette::Theme(SkyTheme::Night).name), "night");
  // Compares addresses, so an index past the end must yield the last stored theme itself, not an
  // equal copy.
  EXPECT_EQ(&Palette::Theme(99), &Palette::Theme(Palette::ThemeCount - 1));  // out of range clamps
  EXPECT_EQ(std::string(Palette::RainbowTheme().name), "rainbow");
  // Only neighbouring bands are compared; bands further apart may be alike.
  for (size_t i = 1; i < Palette::Rainbow().size(); ++i)
    EXPECT_GT(Distance(Palette::Rainbow()[i], Palette::Rainbow()[i - 1]), 0.2f);
}

// The hero compares partners by colour value: every material of a colour name carries the same
// main colour, exactly.
TEST_F(MaterialLibraryTest, EveryMaterialOfAColourNameHasTheHeroBodysMainColourExactly) {
  for (HammerColor c : Palette::AllColors) {
    SCOPED_TRACE(std::string(Palette::NameOf(c)));
    const Color body = library.Body(c)->GetColor("_Color");
    EXPECT_EQ(body, Palette::Main(c));
    EXPECT_EQ(library.Body(c)->name, Palette::NameOf(c));
    EXPECT_EQ(library.Body(c)->GetColor("_SColor"), Palette::Shadow(c));
    EXPECT_EQ(library.PartnerBody(c)->GetColor("_Color"), body);
    EXPECT_EQ(Palette::Body(c)->GetColor("_Color"), body);  // a fresh one too
    // These sizes are asserted, not expected, because the loop below indexes up to 7 and would run
    // past the end of a shorter list.
    ASSERT_EQ(library.Partners(c).size(), 8u);
    ASSERT_EQ(library.Hammers(c).size(), 8u);
    for (int skin = 0; skin < 8; ++skin) {
      EXPECT_EQ(library.Partners(c)[skin]->GetColor("_Color"), body) << "partner skin " << skin;
      EXPECT_EQ(library.Hammers(c)[skin]->GetColor("_Color"), body) << "hammer skin " << skin;
    }
  }
}

TEST_F(MaterialLibraryTest, HammerAndPartnerMaterialsAreToonOnePerSkinAndColour) {
  std::set<std::string> hammerNames, partnerNames;
  for (HammerColor c : Palette::AllColors)
    for (int skin = 0; skin < 8; ++skin) {
      for (const auto& m : {library.Hammers(c)[skin], library.Partners(c)[skin]}) {
        ASSERT_TRUE(m);
        EXPECT_EQ(m->shader, "Toon");
        EXPECT_TRUE(m->HasProperty("_SColor"));
        EXPECT_EQ(m->GetColor("_SColor"), Palette::Shadow(c));
      }
      hammerNames.insert(library.Hammers(c)[skin]->name);
      partnerNames.insert(library.Partners(c)[skin]->name);
    }
  // Three colours times eight skins. A set drops repeats, so two materials sharing a name would
  // leave fewer than 24.
  EXPECT_EQ(hammerNames.size(), 24u);
  EXPECT_EQ(partnerNames.size(), 24u);
  // The skin number is zero-based with two digits. Hammers put it before the colour name, partners
  // after it.
  EXPECT_EQ(library.Hammers(HammerColor::BLUE)[4]->name, "Hammer_04_Green");
  EXPECT_EQ(library.Partners(HammerColor::PINK)[3]->name, "Pink_03");
  // Shared: the same material object every time, so every partner of a level draws with it.
  EXPECT_EQ(library.Hammers(HammerColor::PINK)[2], library.Hammers(HammerColor::PINK)[2]);
  // Same colour and same skin, yet two separate objects: a change to the hammer's material must
  // not show on the partner.
  EXPECT_NE(library.Hammers(HammerColor::PINK)[2], library.Partners(HammerColor::PINK)[2]);
  for (int skin = 0; skin < 8; ++skin) {
    EXPECT_EQ(library.HammerDetail(skin)->shader, "Toon");
    EXPECT_EQ(library.HammerHandle(skin)->shader, "Toon");
  }
}

TEST_F(MaterialLibraryTest, ThemeMaterialsFillTheLevelMastersArrays) {
  ASSERT_EQ(library.Skyboxes().size(), 4u);
  ASSERT_EQ(library.FogColors().size(), 4u);
  ASSERT_EQ(library.WaterTextures().size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(library.Skyboxes()[i]->shader, "Skybox");
    EXPECT_EQ(library.Skyboxes()[i]->GetColor("_TopColor"), Palette::Theme(i).skyTop);
    EXPECT_EQ(library.Skyboxes()[i]->GetColor("_BottomColor"), Palette::Theme(i).skyBottom);
    EXPECT_EQ(library.FogColors()[i], Palette::Theme(i).fog);
    ASSERT_TRUE(library.WaterTextures()[i]);
    EXPECT_EQ(library.WaterTextures()[i]->width, 256);
  }
  EXPECT_NE(library.WaterTextures()[0], library.WaterTextures()[1]);
  EXPECT_EQ(library.RainbowSkybox()->shader, "Skybox");
  EXPECT_EQ(library.RainbowFog(), Palette::RainbowTheme().fog);
  ASSERT_TRUE(library.RainbowWaterTexture());
  EXPECT_EQ(library.Rainbow()->shader, "Rainbow");
  EXPECT_EQ(library.Water()->shader, "Water");
  // The water material starts out with the first theme's texture, as the same object and untiled.
  EXPECT_EQ(library.Water()->mainTexture(), library.WaterTextures()[0]);
  EXPECT_EQ(library.Water()->mainTextureScale(), Vector2(1, 1));
}

TEST_F(MaterialLibraryTest, ColourGatesAndGlyphsUseTheirShaders) {
  for (HammerColor c : Palette::AllColors) {
    EXPECT_EQ(library.GateFrame(c)->GetColor("_Color"), Palette::Main(c));
    EXPECT_EQ(library.GateCurtain(c)->shader, "Unlit");
    EXPECT_LT(library.GateCurtain(c)->GetColor("_Color").a, 1.0f);
  }
  EXPECT_EQ(library.glyph->shader, "Unlit");
  EXPECT_EQ(library.boss->GetColor("_Color"), Color(0, 0, 1, 1));
  EXPECT_EQ(library.boss->GetColor("_SColor"), Color(0, 0, 0.5f, 1));
}
