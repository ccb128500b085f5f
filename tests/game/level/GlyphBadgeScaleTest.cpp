#include "game/level/GlyphBadgeScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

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

namespace {

// A badge keeps what it read of its transform until that moves. Each change below, made after the
// badge settled, must reach it on the next frame: its scale then matches a badge built afresh in the
// same place. A kept value that stayed stale shows as the old growth.
TEST(GlyphBadgeScale, KeptPlacementIsReadAgainAfterEveryChange) {
  Screen::SetResolution(540, 960);
  struct Scene {
    Transform* eye;
    Transform* figure;
    Transform* other;
    Transform* badge;
  };
  struct Case {
    const char* what;
    std::function<void(const Scene&)> change;
  };
  const Case cases[] = {
      {"figure comes nearer", [](const Scene& s) { s.figure->Translate({0, 0, -70}, Space::World); }},
      {"figure goes farther", [](const Scene& s) { s.figure->Translate({0, 0, 60}, Space::World); }},
      {"figure grows", [](const Scene& s) { s.figure->SetLocalScale({3, 3, 3}); }},
      {"badge moved under it", [](const Scene& s) { s.badge->SetLocalPosition({0, 0, -40}); }},
      {"badge's scale set by someone else", [](const Scene& s) { s.badge->SetLocalScale({1, 1, 1}); }},
      {"badge moved to a smaller figure", [](const Scene& s) { s.badge->SetParent(s.other, false); }},
      {"reparented keeping its place", [](const Scene& s) { s.badge->SetParent(s.other, true); }},
      {"camera steps back", [](const Scene& s) { s.eye->Translate({0, 0, -50}, Space::World); }},
      {"camera turns aside", [](const Scene& s) { s.eye->Rotate({0, 40, 0}); }},
  };
  // When the case's change is made: never, after the badge settled, or before the badge came.
  enum class When { Never, AfterSettling, BeforeTheBadge };
  auto build = [](const Case& c, When when) {
    World world;
    GameObject* eye = GameObject::Create("Main Camera");
    eye->tag = "MainCamera";
    eye->AddComponent<Camera>();
    GameObject* figure = GameObject::Create("Figure");
    figure->transform()->SetLocalScale(Vector3(1.5f, 1.5f, 1.5f));
    figure->transform()->SetPosition(Vector3(0, 0, 100));
    GameObject* other = GameObject::Create("Other");
    other->transform()->SetLocalScale(Vector3(0.5f, 0.5f, 0.5f));
    other->transform()->SetPosition(Vector3(2, 0, 120));
    GameObject* badge = GameObject::Create("Badge");
    badge->transform()->SetParent(figure->transform(), false);
    const Scene scene{eye->transform(), figure->transform(), other->transform(), badge->transform()};
    if (when == When::BeforeTheBadge) c.change(scene);
    badge->AddComponent<GlyphBadgeScale>()->size = 0.34f;
    if (when == When::AfterSettling) {
      for (int i = 0; i < 3; ++i) world.Frame(1.0 / 60.0);  // settled, with its placement kept
      c.change(scene);
    }
    world.Frame(1.0 / 60.0);
    return scene.badge->localScale().x;
  };
  for (const Case& c : cases) {
    const float before = build(c, When::Never);
    const float after = build(c, When::AfterSettling);
    const float fresh = build(c, When::BeforeTheBadge);
    EXPECT_FLOAT_EQ(after, fresh) << c.what;
    if (std::string(c.what) != "badge's scale set by someone else") {
      EXPECT_GT(std::fabs(after - before), 1e-3f) << c.what << ": the change should show";
    }
  }
  Screen::Reset();
}

}  // namespace
