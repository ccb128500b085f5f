/*
 * Tweens material colours in a stepped world: the main colour and a named property run side by
 * side, and a kill by the material's raw pointer freezes its colour.
 */
#include <memory>

#include "TweenFixture.h"
#include "engine/render/Material.h"

using namespace engine;

using MaterialTweens = TweenFixture;

TEST_F(MaterialTweens, MainColourAndNamedPropertyTweenApart) {
  auto body = std::make_shared<Material>("Toon", "Body");
  body->SetColor("_Color", Color(0.2f, 0.4f, 0.6f, 1));
  body->SetColor("_SColor", Color(0, 0, 0, 1));
  body->DOColor(Color(1, 1, 1, 0), 1.0f).SetEase(Ease::Linear);
  body->DOColor(Color(0.5f, 0.3f, 0.1f, 1), "_SColor", 0.5f).SetEase(Ease::Flash);
  Frames(15);
  // 15 frames are 0.25 s: a quarter of the first tween, 0.2 + 0.8 * 0.25 = 0.4, but half of the
  // second.
  EXPECT_NEAR(body->color().r, 0.4f, 1e-5f);
  EXPECT_NEAR(body->color().a, 0.75f, 1e-5f);
  EXPECT_NEAR(body->GetColor("_SColor").r, 0.25f, 1e-5f);
  Frames(15);
  EXPECT_EQ(body->GetColor("_SColor"), Color(0.5f, 0.3f, 0.1f, 1));
  Frames(30);
  EXPECT_EQ(body->color(), Color(1, 1, 1, 0));
}

TEST_F(MaterialTweens, KillByMaterialStopsItsTweens) {
  auto m = std::make_shared<Material>();
  m->DOColor(Color(0, 0, 0, 1), 1.0f);
  Frames(30);
  Color mid = m->color();
  EXPECT_EQ(DOTween::Kill(m.get()), 1);
  Frames(30);
  EXPECT_EQ(m->color(), mid);
}
