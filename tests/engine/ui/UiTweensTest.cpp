/*
 * Runs three tweens of different lengths in one world and checks their values partway and at the
 * end.
 */
#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"

using namespace engine;

TEST(UiTweens, ColourFadeAndFillLandOnTheirEnds) {
  World world;
  auto* go = GameObject::Create("ui");
  auto* image = go->AddComponent<Image>();
  auto* sign = GameObject::Create("sign")->AddComponent<SpriteRenderer>();
  image->SetFillAmount(0);
  image->DOFillAmount(1.0f, 0.5f).SetEase(Ease::Linear);
  image->DOColor(Color(1, 1, 1, 0), 1.0f).SetEase(Ease::Flash);
  sign->SetColor(Color(1, 0, 0, 1));
  sign->DOFade(0.0f, 0.35f);
  // Fifteen frames of 1/60 s make 0.25 s, half of the 0.5 s linear fill.
  for (int i = 0; i < 15; ++i) world.Frame(1.0 / 60.0);
  EXPECT_NEAR(image->fillAmount(), 0.5f, 1e-4f);
  // Sixty frames in all reach 1 s, the longest tween's length.
  for (int i = 0; i < 45; ++i) world.Frame(1.0 / 60.0);
  EXPECT_EQ(image->fillAmount(), 1.0f);
  EXPECT_EQ(image->color(), Color(1, 1, 1, 0));
  EXPECT_EQ(sign->color(), Color(1, 0, 0, 0));  // a fade keeps the colour
}
