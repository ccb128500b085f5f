/*
 * Checks that a World calls its subsystems by their declared kFrameOrder in each phase of a frame,
 * whatever order they were created in. The recorders append to one shared list, which the test
 * clears first and compares as a whole after a single frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace engine;

namespace {

std::vector<std::string> calls;

// Writes "<tag>.<phase>" for each hook of the frame it is called in.
template <SubsystemOrder Order, char Tag>
struct Recorder : Subsystem {
  static constexpr SubsystemOrder kFrameOrder = Order;
  // The string constructor repeats the tag once, so tag 'a' in the input phase notes "a.input".
  void Note(const char* phase) { calls.push_back(std::string(1, Tag) + "." + phase); }
  void OnInput() override { Note("input"); }
  void OnLateFrame() override { Note("late"); }
  void OnRender() override { Note("render"); }
};

using Audio = Recorder<SubsystemOrder::Audio, 'a'>;
using Input = Recorder<SubsystemOrder::Input, 'i'>;
using Render = Recorder<SubsystemOrder::Render, 'r'>;
using FirstWatcher = Recorder<SubsystemOrder::Test, 'x'>;
using SecondWatcher = Recorder<SubsystemOrder::Test, 'y'>;

}  // namespace

TEST(SubsystemOrder, EachPhaseRunsSubsystemsByTheirPlaceInTheTableNotByWhenTheyWereMade) {
  calls.clear();
  World world;
  world.Get<SecondWatcher>();  // made first, but the same place as the next: kept in arrival order
  world.Get<Render>();
  world.Get<FirstWatcher>();
  world.Get<Audio>();
  world.Get<Input>();
  world.Frame(1.0 / 60);
  // This also fixes the phases themselves: all five input hooks finish before the first late hook,
  // and all late hooks before the first render.
  const std::vector<std::string> expected = {
      "i.input",  "a.input",  "r.input",  "y.input",  "x.input",  //
      "i.late",   "a.late",   "r.late",   "y.late",   "x.late",   //
      "i.render", "a.render", "r.render", "y.render", "x.render"};
  EXPECT_EQ(calls, expected);
}
