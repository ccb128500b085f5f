// Cost of the UI model per frame: a HUD-sized canvas (10 panels of 20 labelled images, 40 buttons)
// laid out at the start of every frame, and the hit test one press makes.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Objects.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Callers make the World first and run one frame afterwards, because these objects belong to it
// and get their layout from its frame.
void BuildHud() {
  auto* canvas = RectTransform::Create("Canvas");
  canvas->gameObject()->AddComponent<Canvas>();
  for (int p = 0; p < 10; ++p) {
    auto* panel = RectTransform::Create("panel", canvas->transform());
    panel->anchorMin = {0, 0};
    panel->anchorMax = {1, 1};
    // The stretched panel shrinks by this much on each axis: panel 0 fills the canvas and panel 3
    // is 120 units smaller.
    panel->sizeDelta = {-40.0f * p, -40.0f * p};
    for (int i = 0; i < 20; ++i) {
      auto* item = RectTransform::Create("item", panel->transform());
      // With both anchors on one point, sizeDelta is the item's whole size. Item 10 of panel 3 is
      // anchored at (0.5, 0.3).
      item->anchorMin = item->anchorMax = {0.05f * i, 0.1f * p};
      item->sizeDelta = {60, 60};
      item->gameObject()->AddComponent<Image>();
      // Items 0, 5, 10 and 15 pass, so ten panels give 40 buttons.
      if (i % 5 == 0) item->gameObject()->AddComponent<Button>();
      auto* label = RectTransform::Create("label", item->transform());
      label->anchorMin = {0, 0};
      label->anchorMax = {1, 1};
      label->gameObject()->AddComponent<Text>()->text = std::to_string(i);
    }
  }
}

void BM_UiFrameWithHud(benchmark::State& state) {
  World world;
  BuildHud();
  world.Frame(1.0 / 60.0);
  for (auto _ : state) world.Frame(1.0 / 60.0);
}
BENCHMARK(BM_UiFrameWithHud);

void BM_UiHitTestOnHud(benchmark::State& state) {
  World world;
  BuildHud();
  // The hit test needs rectangles that a frame has already laid out.
  world.Frame(1.0 / 60.0);
  EventSystem& events = EventSystem::current();
  for (auto _ : state) benchmark::DoNotOptimize(events.ButtonAt({540, 960}));
}
BENCHMARK(BM_UiHitTestOnHud);

}  // namespace
