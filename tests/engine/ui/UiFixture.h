#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Objects.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A world with a scripted pointer and a screen-space canvas; the screen goes back to its default after.
class UiFixture : public ::testing::Test {
 public:  // open to the lambdas of table-driven cases
  void TearDown() override { Screen::Reset(); }
  // Runs a frame of the current world (a test may make a fresh one for each case of a table).
  void Frame() { World::Current().Frame(1.0 / 60.0); }

  Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    auto* c = RectTransform::Create(name)->gameObject()->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
  }
  // A centre-anchored element of `size` at `position` (canvas units) below `parent`.
  RectTransform* MakeRect(const std::string& name, Component* parent, Vector2 position, Vector2 size) {
    RectTransform* rt = RectTransform::Create(name, parent->transform());
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(position);
    return rt;
  }
  Image* MakeImage(const std::string& name, Component* parent, Vector2 position, Vector2 size) {
    return MakeRect(name, parent, position, size)->gameObject()->AddComponent<Image>();
  }
  // A button with an image, as the game's buttons are made; `clicks` counts its clicks.
  Button* MakeButton(const std::string& name, Component* parent, Vector2 position, Vector2 size,
                     int* clicks) {
    Image* image = MakeImage(name, parent, position, size);
    auto* b = image->gameObject()->AddComponent<Button>();
    if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }

  World world;
  ScriptedInput& input = ScriptedInput::Install();
};

}  // namespace engine
