/*
 * Feeds raw pointer and key calls into a WindowInput and drains the queue to see which events came
 * out. A press opens a drag, moves count until a release or a cancel closes it, and calls that fit
 * no open drag leave no event. The key test also checks the table from GLFW key numbers to the
 * engine's codes.
 */
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include <vector>

#include "engine/platform/window/WindowInput.h"

using namespace engine;

namespace {

// Draining empties the queue, so a second call returns just what was added since the first.
std::vector<InputEventType> Types(WindowInput& input) {
  std::vector<InputEvent> events;
  input.Drain(events);
  std::vector<InputEventType> types;
  for (const InputEvent& e : events) types.push_back(e.type);
  return types;
}

using T = InputEventType;

TEST(WindowInput, PointerMovesCountOnlyWhileTheButtonIsHeld) {
  WindowInput input;
  input.PointerMove({5, 5});  // hovering: not a drag
  input.PointerDown({10, 20});
  input.PointerMove({30, 20});
  input.PointerUp({30, 20});
  input.PointerMove({40, 20});
  input.PointerUp({40, 20});  // a second release without a press
  EXPECT_EQ(Types(input), (std::vector<T>{T::PointerDown, T::PointerMove, T::PointerUp}));
  EXPECT_TRUE(Types(input).empty());  // drained
}

TEST(WindowInput, CancelLiftsAHeldPointerWhereItLastWas) {
  WindowInput input;
  input.PointerDown({10, 20});
  input.PointerMove({50, 60});
  input.CancelPointer();
  input.CancelPointer();  // nothing held any more
  std::vector<InputEvent> events;
  input.Drain(events);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[2].type, T::PointerUp);
  // CancelPointer takes no position, so the release must reuse the last move, (50, 60), not the
  // press at (10, 20).
  EXPECT_EQ(events[2].position, Vector2(50, 60));
  EXPECT_FALSE(input.pointerHeld());
}

TEST(WindowInput, KeysTheGameReadsMapToItsKeyCodes) {
  const std::pair<int, KeyCode> cases[] = {
      {GLFW_KEY_DELETE, KeyCode::Delete}, {GLFW_KEY_R, KeyCode::R},         {GLFW_KEY_A, KeyCode::A},
      {GLFW_KEY_Z, KeyCode::Z},           {GLFW_KEY_0, KeyCode::Alpha0},    {GLFW_KEY_9, KeyCode::Alpha9},
      {GLFW_KEY_SPACE, KeyCode::Space},   {GLFW_KEY_LEFT, KeyCode::LeftArrow}, {GLFW_KEY_F2, KeyCode::F2},
      {GLFW_KEY_F12, KeyCode::None},
  };
  for (auto [glfw, key] : cases) EXPECT_EQ(WindowInput::KeyFor(glfw), key) << glfw;
  WindowInput input;
  input.Key(KeyCode::R, true);
  input.Key(KeyCode::None, true);  // keys without a code are dropped
  input.Key(KeyCode::R, false);
  // Three calls, two events: the None key leaves no trace between the press and the release of R.
  EXPECT_EQ(Types(input), (std::vector<T>{T::KeyDown, T::KeyUp}));
}

}  // namespace
