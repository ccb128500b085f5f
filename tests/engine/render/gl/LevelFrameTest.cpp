// One frame of the real first level drawn offscreen at the window's size: the scene and the HUD show.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/render/Camera.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Screen.h"
#include "engine/render/gl/OffscreenContext.h"
#include "engine/render/gl/OffscreenTarget.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/ArtSprites.h"
#include "game/ui/GlyphIcon.h"
#include "game/scenes/LevelScenes.h"
#include "game/art/Palette.h"

using namespace engine;

namespace {

constexpr int kWidth = 540, kHeight = 960;

class LevelFrame : public ::testing::Test {
 public:
  void SetUp() override {
    std::string error;
    ASSERT_NE(OffscreenContext::Shared(&error), nullptr) << error;
    AudioSystem::SetDeviceEnabled(false);
    Screen::SetResolution(kWidth, kHeight);
    PlayerPrefs::Use(std::make_unique<MemoryPreferenceStore>());
    world = std::make_unique<World>();
    ScriptedInput::Install();
    world->SetBuildList(LevelScenes::BuildList());
    world->LoadSceneNow(0);
    // The menu loads level 1 after its loading bar and fade, a little over two seconds.
    for (int i = 0; i < 400 && world->activeSceneName() != "1"; ++i) world->Frame(1.0 / 60.0);
    for (int i = 0; i < 40; ++i) world->Frame(1.0 / 60.0);
    ASSERT_EQ(world->activeSceneName(), "1");
    target = std::make_unique<OffscreenTarget>(kWidth, kHeight);
    int w = 0, h = 0;
    ASSERT_TRUE(target->BeginFrame(w, h));
    ASSERT_TRUE(world->Get<RenderSystem>().Draw(w, h));
    pixels = target->ReadPixels();
  }
  void TearDown() override {
    target.reset();
    world.reset();
    Screen::Reset();
  }
  struct Pixel {
    int r, g, b;
  };
  Pixel At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  // The on-screen box of a UI text, top-down pixel rows.
  static Rect ScreenBox(const Text& t) {
    Rect r = t.rectTransform()->GetScreenRect();
    return Rect(r.x, static_cast<float>(kHeight) - r.yMax(), r.width, r.height);
  }

  std::unique_ptr<World> world;
  std::unique_ptr<OffscreenTarget> target;
  std::vector<uint8_t> pixels;
};

TEST_F(LevelFrame, SceneFillsTheViewAndTheTrackRunsDownTheMiddle) {
  const Color background = Camera::main()->backgroundColor;
  auto isBackground = [&](Pixel p) {
    return std::abs(p.r - int(background.r * 255)) < 3 && std::abs(p.g - int(background.g * 255)) < 3 &&
           std::abs(p.b - int(background.b * 255)) < 3;
  };
  // The top of the view is sky or scenery, never the camera's bare background.
  for (int x = 10; x < kWidth; x += 50) EXPECT_FALSE(isBackground(At(x, 2))) << "x " << x;
  // Below the hero the track: bright and nearly grey.
  const Pixel track = At(kWidth / 2, kHeight - 260);
  EXPECT_GT(track.r, 190);
  EXPECT_GT(track.b, 190);
  EXPECT_LT(std::abs(track.r - track.b), 40);
  // Grass or the track's edge at the sides, unlike the track.
  const Pixel side = At(4, kHeight / 4);
  EXPECT_GT(std::abs(side.r - track.r) + std::abs(side.g - track.g) + std::abs(side.b - track.b), 60);
}

TEST_F(LevelFrame, HudTextsAreDrawnWhereTheirLabelsSit) {
  Text* hint = nullptr;
  for (auto& go : world->objects())
    if (Text* t = go->GetComponent<Text>(); t && t->text == "TAP TO START" && go->activeInHierarchy()) hint = t;
  ASSERT_NE(hint, nullptr);
  const Rect box = ScreenBox(*hint);
  int light = 0, dark = 0;
  for (int y = static_cast<int>(box.y); y < static_cast<int>(box.yMax()); ++y)
    for (int x = static_cast<int>(box.x); x < static_cast<int>(box.xMax()); ++x) {
      const Pixel p = At(std::clamp(x, 0, kWidth - 1), std::clamp(y, 0, kHeight - 1));
      light += p.r > 235 && p.g > 235 && p.b > 235;
      dark += p.r + p.g + p.b < 450;  // the letters' outline
    }
  EXPECT_GT(light, 400);
  EXPECT_GT(dark, 200);
}

TEST_F(LevelFrame, HudPartnerIconShowsTheGlyphOfItsColour) {
  GlyphIcon* glyph = nullptr;
  for (auto& go : world->objects())
    if (auto* g = go->GetComponent<GlyphIcon>()) glyph = g;
  ASSERT_NE(glyph, nullptr);
  // The icon belongs to the panel shown while running.
  for (Transform* t = glyph->transform(); t; t = t->parent()) t->gameObject()->SetActive(true);
  Image* icon = glyph->image.get();
  ASSERT_NE(icon, nullptr);
  for (HammerColor c : Palette::AllColors) {
    SCOPED_TRACE(std::string(Palette::NameOf(c)));
    icon->SetColor(Palette::Main(c));
    world->Frame(1.0 / 60.0);
    ASSERT_NE(icon->sprite, nullptr);
    EXPECT_EQ(icon->sprite->name, ArtSprites::GlyphName(c));
    EXPECT_EQ(GlyphIcon::Nearest(Palette::Dark(c)), c);  // the shrink flash keeps the shape
  }
}

}  // namespace
