// The UI without a mouse: keys move the selection between the buttons a player can reach and press
// the selected one with a tap through the input state, as a finger would.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

class KeyNavigation : public UiFixture {
 protected:
  void SetUp() override {
    canvas = MakeCanvas();
    // Two in a row at the top, one below them, one hidden, one locked, and one under a cover.
    left = MakeButton("Left", canvas, {-200, 400}, {300, 120}, &leftClicks);
    right = MakeButton("Right", canvas, {200, 400}, {300, 120}, &rightClicks);
    below = MakeButton("Below", canvas, {0, 0}, {300, 120}, &belowClicks);
    MakeButton("Hidden", canvas, {0, -200}, {300, 120}, nullptr)->gameObject()->SetActive(false);
    MakeButton("Locked", canvas, {0, -400}, {300, 120}, nullptr)->interactable = false;
    MakeButton("Covered", canvas, {0, -700}, {300, 120}, &coveredClicks);
    MakeImage("Cover", canvas, {0, -700}, {400, 200});  // drawn later, so on top
    Frame();
  }
  void Key(KeyCode k) {
    input.KeyPress(k);
    Frame();
    Frame();
  }
  GameObject* Selected() const { return EventSystem::current().currentSelectedGameObject(); }

  Canvas* canvas = nullptr;
  Button *left = nullptr, *right = nullptr, *below = nullptr;
  int leftClicks = 0, rightClicks = 0, belowClicks = 0, coveredClicks = 0;
};

TEST_F(KeyNavigation, OnlyReachableButtonsTopToBottomThenLeftToRight) {
  std::vector<Button*> order = EventSystem::current().NavigableButtons();
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0], left);
  EXPECT_EQ(order[1], right);
  EXPECT_EQ(order[2], below);
}

TEST_F(KeyNavigation, TabAndArrowsMoveAroundAndReturnPresses) {
  Key(KeyCode::Tab);
  EXPECT_EQ(Selected(), left->gameObject());
  Key(KeyCode::DownArrow);
  EXPECT_EQ(Selected(), right->gameObject());
  Key(KeyCode::Tab);
  Key(KeyCode::Tab);  // round to the first again
  EXPECT_EQ(Selected(), left->gameObject());
  Key(KeyCode::UpArrow);  // and back round to the last
  EXPECT_EQ(Selected(), below->gameObject());
  EXPECT_EQ(below->targetGraphic->tint, below->colors.selectedColor);  // it shows
  Key(KeyCode::Return);
  Frame();
  EXPECT_EQ(belowClicks, 1);
  EXPECT_EQ(leftClicks + rightClicks + coveredClicks, 0);
  Key(KeyCode::Space);
  Frame();
  EXPECT_EQ(belowClicks, 2);
}

TEST_F(KeyNavigation, WithNothingSelectedReturnTapsTheCentre) {
  bool pressed = false;
  for (int i = 0; i < 4 && !pressed; ++i) {
    if (i == 0) input.KeyPress(KeyCode::Return);
    Frame();
    pressed = pressed || Input::GetMouseButtonDown(0);
    if (pressed) {
      EXPECT_EQ(Input::mousePosition(), Vector3(Screen::width() * 0.5f, Screen::height() * 0.5f, 0));
    }
  }
  EXPECT_TRUE(pressed);
  Frame();
  EXPECT_EQ(belowClicks, 1);  // the centre's button, as a finger there would
}

TEST_F(KeyNavigation, AMousePressHidesTheKeysMark) {
  Key(KeyCode::Tab);
  EXPECT_EQ(left->targetGraphic->tint, left->colors.selectedColor);
  input.Tap(right->ScreenCenter());
  Frame();
  Frame();
  Frame();
  EXPECT_EQ(rightClicks, 1);
  EXPECT_EQ(right->targetGraphic->tint, right->colors.normalColor);
  EXPECT_EQ(left->targetGraphic->tint, left->colors.normalColor);
}

}  // namespace
}  // namespace engine
