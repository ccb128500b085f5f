#include "game/level/GlyphBadgeScale.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

// A partner's glyph (0.34 units on a figure scaled 1.5) at several distances ahead of the camera,
// on the 540x960 window: far off it grows to stay 10 pixels tall, close up it keeps its size.
TEST(GlyphBadgeScale, GlyphsStayAtLeastTenPixelsTallUntilTheirLimit) {
  Screen::SetResolution(540, 960);
  struct Case {
    float depth;
    float expectedPixels;  // at least
    bool grows;
  };
  const Case cases[] = {{5, 50, false}, {40, 10, false}, {60, 10, true}, {150, 10, true}, {300, 5, true}, {-10, 0, false}};
  for (const Case& c : cases) {
    World world;
    GameObject* eye = GameObject::Create("Main Camera");
    eye->tag = "MainCamera";
    eye->AddComponent<Camera>();
    GameObject* figure = GameObject::Create("Figure");
    figure->transform()->SetLocalScale(Vector3(1.5f, 1.5f, 1.5f));
    figure->transform()->SetPosition(eye->transform()->forward() * c.depth);
    GameObject* badge = GameObject::Create("Badge");
    badge->transform()->SetParent(figure->transform(), false);
    auto* scale = badge->AddComponent<GlyphBadgeScale>();
    scale->size = 0.34f;
    world.Frame(1.0 / 60.0);
    const float grown = badge->transform()->localScale().x;
    EXPECT_EQ(grown > 1.0f, c.grows) << c.depth;
    EXPECT_LE(grown, scale->maxGrowth) << c.depth;
    if (c.depth > 0) {
      const float shown = GlyphBadgeScale::PixelsAt(0.34f * 1.5f * grown, c.depth);
      EXPECT_GE(shown, c.expectedPixels - 0.01f) << c.depth;
      if (c.grows && grown < scale->maxGrowth) {
        EXPECT_NEAR(shown, 10.0f, 0.05f) << c.depth;
      }
    }
  }
  Screen::Reset();
}

}  // namespace
