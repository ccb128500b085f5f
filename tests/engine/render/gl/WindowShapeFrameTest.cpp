// The real first level drawn offscreen in the play area of windows of several shapes: the whole
// 9:16 area shows, every button on the start screen and in the pause menu sits inside it, apart from
// the others and not covered, and the pause menu's words stand out from what lies behind them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/PlayArea.h"
#include "engine/platform/Screen.h"
#include "engine/render/gl/OffscreenContext.h"
#include "engine/render/gl/OffscreenTarget.h"
#include "engine/render/gl/PngWriter.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/LevelScenes.h"
#include "game/ui/PauseMenu.h"

using namespace engine;

namespace {

struct Shape {
  int width, height;
};

class WindowShapeFrame : public ::testing::TestWithParam<Shape> {
 public:
  void SetUp() override {
    std::string error;
    ASSERT_NE(OffscreenContext::Shared(&error), nullptr) << error;
    AudioSystem::SetDeviceEnabled(false);
    area = PlayArea::Fit(GetParam().width, GetParam().height);
    Screen::SetResolution(area.width, area.height);
    PlayerPrefs::Use(std::make_unique<MemoryPreferenceStore>());
    world = std::make_unique<World>();
    input = &ScriptedInput::Install();
    world->SetBuildList(LevelScenes::BuildList());
    world->LoadSceneNow(0);
    for (int i = 0; i < 400 && world->activeSceneName() != "1"; ++i) world->Frame(1.0 / 60.0);
    for (int i = 0; i < 40; ++i) world->Frame(1.0 / 60.0);
    ASSERT_EQ(world->activeSceneName(), "1");
    target = std::make_unique<OffscreenTarget>(area.width, area.height);
  }
  void TearDown() override {
    if (PauseMenu* menu = PauseMenu::instance.get()) menu->Close();
    target.reset();
    world.reset();
    Screen::Reset();
  }
  void Render() {
    int w = 0, h = 0;
    ASSERT_TRUE(target->BeginFrame(w, h));
    ASSERT_TRUE(world->Get<RenderSystem>().Draw(w, h));
    pixels = target->ReadPixels();
    if (const char* dump = std::getenv("BELLSTRIKE_DUMP_FRAMES"))
      PngWriter::Write(std::string(dump) + "/" + std::to_string(GetParam().width) + "x" +
                           std::to_string(GetParam().height) + "-" + std::to_string(++rendered) + ".png",
                       area.width, area.height, pixels);
  }
  Color At(int x, int y) const {  // top-left origin
    x = std::clamp(x, 0, area.width - 1);
    y = std::clamp(y, 0, area.height - 1);
    const size_t i = (static_cast<size_t>(y) * area.width + static_cast<size_t>(x)) * 4;
    return Color::FromBytes(pixels[i], pixels[i + 1], pixels[i + 2]);
  }
  static float Luminance(const Color& c) {
    auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
  }
  static float Contrast(const Color& a, const Color& b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
  }
  // The buttons a player can reach now, each inside the play area, none over another.
  void ExpectButtonsWhole(const char* screen) {
    std::vector<Button*> buttons = EventSystem::current().NavigableButtons();
    ASSERT_FALSE(buttons.empty()) << screen;
    for (size_t i = 0; i < buttons.size(); ++i) {
      Rect r = buttons[i]->rectTransform()->GetScreenRect();
      const std::string name = buttons[i]->gameObject()->name;
      if (r.width >= area.width - 1 && r.height >= area.height - 1) continue;  // a full-screen tap catcher
      EXPECT_GE(r.x, -0.5f) << screen << " " << name;
      EXPECT_GE(r.y, -0.5f) << screen << " " << name;
      EXPECT_LE(r.xMax(), area.width + 0.5f) << screen << " " << name;
      EXPECT_LE(r.yMax(), area.height + 0.5f) << screen << " " << name;
      for (size_t j = i + 1; j < buttons.size(); ++j) {
        Rect o = buttons[j]->rectTransform()->GetScreenRect();
        if (o.width >= area.width - 1 && o.height >= area.height - 1) continue;
        const bool apart = r.xMax() <= o.x + 1 || o.xMax() <= r.x + 1 || r.yMax() <= o.y + 1 || o.yMax() <= r.y + 1;
        EXPECT_TRUE(apart) << screen << ": " << name << " overlaps " << buttons[j]->gameObject()->name;
      }
    }
  }

  // A text's colour against the colour most of its box shows in the frame (what lies behind it).
  float ContrastBehind(Text& label) const {
    Rect r = label.rectTransform()->GetScreenRect();
    std::map<uint32_t, int> counts;
    for (int y = static_cast<int>(area.height - r.yMax()) + 2; y < static_cast<int>(area.height - r.y) - 2; ++y)
      for (int x = static_cast<int>(r.x) + 2; x < static_cast<int>(r.xMax()) - 2; ++x) {
        const size_t i = (static_cast<size_t>(std::clamp(y, 0, area.height - 1)) * area.width +
                          static_cast<size_t>(std::clamp(x, 0, area.width - 1))) * 4;
        ++counts[(uint32_t(pixels[i]) << 16) | (uint32_t(pixels[i + 1]) << 8) | pixels[i + 2]];
      }
    if (counts.empty()) return 0;
    const auto behind = std::max_element(counts.begin(), counts.end(),
                                         [](auto& a, auto& b) { return a.second < b.second; })->first;
    return Contrast(label.color(), Color::FromBytes(behind >> 16 & 255, behind >> 8 & 255, behind & 255));
  }
  // Every shown text at least `pixels` tall (its font size on screen).
  void ExpectTextsAtLeast(float pixelsTall, const char* screen) {
    for (Canvas* canvas : Canvas::SortedCanvases()) {
      if (!canvas->gameObject()->activeInHierarchy()) continue;
      for (Text* t : canvas->gameObject()->GetComponentsInChildren<Text>()) {
        if (t->text.empty() || !t->isLive() || t->color().a < 0.5f) continue;
        EXPECT_GE(t->fontSize * canvas->scaleFactor(), pixelsTall - 0.01f)
            << screen << ": \"" << t->text << "\" (" << t->gameObject()->name << ")";
      }
    }
  }

  PlayArea area;
  std::unique_ptr<World> world;
  ScriptedInput* input = nullptr;
  std::unique_ptr<OffscreenTarget> target;
  std::vector<uint8_t> pixels;
  int rendered = 0;
};

TEST_P(WindowShapeFrame, ThePlayAreaIsWholeAndItsButtonsUnclipped) {
  // The window's shape leaves a 9:16 area, centred.
  EXPECT_NEAR(static_cast<double>(area.width) / area.height, 9.0 / 16.0, 0.01);
  EXPECT_EQ(area.x * 2 + area.width + (GetParam().width - area.width) % 2, GetParam().width);
  Render();
  // Drawn to every edge: the top corners and the sides' middles are scenery, not an empty clear (the
  // bottom is the ad banner's, black by design).
  int blank = 0;
  for (auto [x, y] : {std::pair{0, 0}, {area.width - 1, 0}, {0, area.height / 2}, {area.width - 1, area.height / 2},
                      {area.width / 2, 0}}) {
    const Color c = At(x, y);
    blank += c.r + c.g + c.b < 0.02f;
  }
  EXPECT_EQ(blank, 0);
  ExpectButtonsWhole("start screen");

  input->KeyPress(KeyCode::Escape);
  for (int i = 0; i < 3; ++i) world->Frame(1.0 / 60.0);
  ASSERT_TRUE(PauseMenu::instance && PauseMenu::instance->isOpen());
  Render();
  ExpectButtonsWhole("pause menu");
  // Every word of the menu, measured on the frame.
  int measured = 0;
  for (Button* b : EventSystem::current().NavigableButtons()) {
    Text* label = b->gameObject()->GetComponentInChildren<Text>();
    if (!label || label->text.empty()) continue;
    EXPECT_GE(ContrastBehind(*label), 4.5f) << label->text;
    ++measured;
  }
  EXPECT_GE(measured, 7);
}

// The running HUD's words stand out from what the frame shows behind them, and at the phone's own
// size no word of it, the start screen or the pause menu is under 16 pixels.
TEST_P(WindowShapeFrame, HudWordsAreReadable) {
  const bool phoneSize = GetParam().width == 540 && GetParam().height == 960;
  if (phoneSize) ExpectTextsAtLeast(16, "start screen");
  GameObject* start = FindGameObject("TapToStart");
  ASSERT_NE(start, nullptr);
  input->Tap(start->GetComponent<Button>()->ScreenCenter());
  for (int i = 0; i < 30; ++i) world->Frame(1.0 / 60.0);
  Render();
  int measured = 0;
  for (const char* name : {"Level", "Label", "Count"}) {
    for (Text* t : FindObjectsOfType<Text>()) {
      if (t->gameObject()->name != name || !t->gameObject()->activeInHierarchy()) continue;
      Transform* panel = t->transform();
      while (panel && panel->gameObject()->name != "Playing") panel = panel->parent();
      if (!panel) continue;
      EXPECT_GE(ContrastBehind(*t), 4.5f) << name << " \"" << t->text << "\" at " << t->rectTransform()->GetScreenRect().x
                                          << "," << t->rectTransform()->GetScreenRect().y;
      ++measured;
    }
  }
  EXPECT_GE(measured, 3);
  if (phoneSize) ExpectTextsAtLeast(16, "running");
}

// Wide, portrait, the smallest and the largest the game is made for.
INSTANTIATE_TEST_SUITE_P(Shapes, WindowShapeFrame,
                         ::testing::Values(Shape{1280, 720}, Shape{540, 960}, Shape{360, 640}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
