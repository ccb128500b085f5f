/*
 * Checks what game code reads from Input when events arrive from a ScriptedInput. Events are
 * queued between frames, the World's input phase applies them at the start of the next frame, and
 * the test then reads buttons, touches, keys and axes as the game does. A second change of the
 * same button or key waits for a later frame, so that no press or release goes unseen. Other tests
 * cover input without a source or a world, and taps queued on the InputSystem itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Screen.h"

using namespace engine;

namespace {

class Inputs : public ::testing::Test {
 protected:
  void Frame() { world.Frame(1.0 / 60.0); }
  // "D" went down, "H" held, "U" went up, "-" nothing, read as the game reads it.
  static std::string PointerState() {
    // A press is down and held in the same frame, so it reads "DH"; a release reads "U" alone
    // because the button is no longer held.
    std::string s;
    if (Input::GetMouseButtonDown(0)) s += "D";
    if (Input::GetMouseButton(0)) s += "H";
    if (Input::GetMouseButtonUp(0)) s += "U";
    return s.empty() ? "-" : s;
  }
  World world;
  // Members are built in the order they are declared, so the world already exists when the source
  // is installed.
  ScriptedInput& input = ScriptedInput::Install();
};

TEST_F(Inputs, PointerTransitionsShowForExactlyOneFrameWhateverTheTiming) {
  struct Case {
    const char* name;
    std::vector<std::function<void(ScriptedInput&)>> script;  // what is queued before each frame
    std::vector<std::string> expected;                        // the pointer state in each frame
  };
  auto press = [](ScriptedInput& in) { in.Press(100, 100); };
  auto release = [](ScriptedInput& in) { in.Release(); };
  auto tap = [](ScriptedInput& in) { in.Tap(100, 100); };
  auto none = [](ScriptedInput&) {};
  auto doubleTap = [](ScriptedInput& in) {
    in.Tap(100, 100);
    in.Tap(100, 100);
  };
  auto releaseAndPress = [](ScriptedInput& in) {
    in.Release();
    in.Press(50, 50);
  };
  // Each frame takes at most one pointer transition and the rest stay queued in order. Two taps
  // queued together therefore need four frames: down, up, down, up.
  const Case cases[] = {
      {"held over frames", {press, none, none, release, none}, {"DH", "H", "H", "U", "-"}},
      {"tap queued at once", {tap, none, none}, {"DH", "U", "-"}},
      {"two taps in one frame", {doubleTap, none, none, none, none}, {"DH", "U", "DH", "U", "-"}},
      {"release and new press in one frame", {press, releaseAndPress, none, none}, {"DH", "U", "DH", "H"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own World and source, so no queued event or held button carries over from
    // the case before.
    World fresh;
    ScriptedInput& in = ScriptedInput::Install();
    for (size_t f = 0; f < c.expected.size(); ++f) {
      // A script may be shorter than its list of expectations; the frames left over then queue
      // nothing.
      if (f < c.script.size()) c.script[f](in);
      fresh.Frame(1.0 / 60.0);
      EXPECT_EQ(PointerState(), c.expected[f]) << "frame " << f;
    }
  }
}

TEST_F(Inputs, TouchPhasesFollowThePointer) {
  EXPECT_EQ(Input::touchCount(), 0);
  input.Press(100, 200);
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 200));
  EXPECT_EQ(Input::mousePosition(), Vector3(100, 200, 0));
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  input.MoveTo(130, 180);
  input.MoveTo(150, 210);
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // From (100, 200) to (150, 210); measured from the last event it would be (20, 30).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition,
            Vector2(50, 10));  // since the previous frame, not the last event
  input.Release();
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);  // the lifted touch is still reported on its last frame
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  // An index at or past touchCount throws, so game code has to check the count first.
  EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
  EXPECT_EQ(Input::mousePosition(), Vector3(150, 210, 0));  // the pointer stays where it was lifted
}

TEST_F(Inputs, OnlyThePointerIsAMouseButton) {
  input.Press(10, 10);
  Frame();
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButton(1));
  EXPECT_FALSE(Input::GetMouseButtonDown(1));
  EXPECT_THROW(Input::GetTouch(1), std::out_of_range);
}

TEST_F(Inputs, KeysGoDownAndUpOnSeparateFramesAndRepeatsAreIgnored) {
  // KeyPress queues both the down and the up; the up has to wait for the next frame, or the press
  // would never be seen.
  input.KeyPress(KeyCode::Delete);
  input.KeyDown(KeyCode::R);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Delete));
  EXPECT_TRUE(Input::GetKey(KeyCode::Delete));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Delete));
  // R waits behind Delete's release, so the order of the events is kept.
  EXPECT_FALSE(Input::GetKey(KeyCode::R));
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Delete));
  EXPECT_FALSE(Input::GetKey(KeyCode::Delete));
  // R goes down in the same frame as Delete goes up: changes of different keys can share a frame.
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::R));
  input.KeyDown(KeyCode::R);  // auto-repeat from a held key
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::R));
  EXPECT_TRUE(Input::GetKey(KeyCode::R));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  input.KeyUp(KeyCode::Space);  // never pressed: nothing happens
  Frame();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
}

TEST_F(Inputs, EveryKeyTheGameNamesIsTracked) {
  const KeyCode keys[] = {KeyCode::Delete,     KeyCode::R,       KeyCode::Escape,    KeyCode::Space,
                          KeyCode::Return,     KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow,
                          KeyCode::RightArrow, KeyCode::Alpha0,  KeyCode::Alpha9,    KeyCode::A,
                          KeyCode::Z};
  for (KeyCode k : keys) {
    SCOPED_TRACE(static_cast<int>(k));
    input.KeyDown(k);
    // Every key gets a frame for its press and one for its release, so each turn of the loop
    // starts with nothing held.
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(k));
    input.KeyUp(k);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(k));
  }
}

TEST_F(Inputs, ReadingTwiceInAFrameDoesNotConsumeTheFrame) {
  input.Press(1, 1);
  Frame();
  world.Get<InputSystem>().Update();  // the UI's event system may do this after the input phase
  // A second update in the same frame must leave the press standing, or scripts that run after it
  // would miss it.
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

TEST(InputWithoutSource, NothingIsPressed) {
  // The reads are static and have to answer with "nothing pressed" even before a World is made.
  EXPECT_FALSE(Input::GetMouseButton(0));  // not even a world
  EXPECT_EQ(Input::touchCount(), 0);
  World world;
  world.Frame(1.0 / 60.0);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  EXPECT_EQ(Input::mousePosition(), Vector3(0, 0, 0));
  EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

// The frame order a player meets: a press is visible to Start and Update of the same frame.
TEST_F(Inputs, BehavioursSeeThePressInTheFrameItHappens) {
  struct Reader : Behaviour {
    std::vector<std::string> seen;
    void Start() override {
      seen.push_back(std::string("Start:") + (Input::GetMouseButtonDown(0) ? "down" : "-"));
    }
    void Update() override {
      seen.push_back(std::string("Update:") + (Input::GetMouseButtonDown(0) ? "down" : "-"));
    }
  };
  auto* reader = GameObject::Create("reader")->AddComponent<Reader>();
  input.Press(5, 5);
  Frame();
  // Both entries come from one frame, which also shows that a new behaviour gets its first Update
  // right after Start.
  EXPECT_EQ(reader->seen, (std::vector<std::string>{"Start:down", "Update:down"}));
}

}  // namespace

namespace {

TEST_F(Inputs, HorizontalReadsTheSteeringKeysAndTheStick) {
  struct Case {
    std::vector<KeyCode> held;
    float stick;
    float expected;
  };
  // Keys give -1, 0 or 1 and the stick is clamped to that range; of the two, the one further from
  // zero wins.
  const Case cases[] = {
      {{}, 0, 0},
      {{KeyCode::LeftArrow}, 0, -1},
      {{KeyCode::A}, 0, -1},
      {{KeyCode::RightArrow}, 0, 1},
      {{KeyCode::D}, 0, 1},
      {{KeyCode::LeftArrow, KeyCode::RightArrow}, 0, 0},  // both ways cancel
      {{}, 0.4f, 0.4f},
      {{}, -7, -1},                                       // past the end: the end
      {{KeyCode::RightArrow}, -0.3f, 1},                  // the stronger of keys and stick
      {{KeyCode::W}, 0, 0},                               // not a steering key
  };
  for (const Case& c : cases) {
    for (KeyCode k : c.held) input.KeyDown(k);
    input.Steer(c.stick);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), c.expected) << c.held.size() << " keys, stick " << c.stick;
    // W is held in one of the cases, and even then the vertical axis reads zero.
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    for (KeyCode k : c.held) input.KeyUp(k);
    // Keys and stick go back to rest and a frame is run, so the next case starts clean. The axis
    // must drop to zero in that one frame, with no easing out.
    input.Steer(0);
    Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  }
}

TEST_F(Inputs, AQueuedTapGoesDownAndUpAtTheCentreAfterWhatWaits) {
  auto& system = world.Get<InputSystem>();
  input.Tap(10, 10);
  Frame();  // the scripted tap goes down
  // The scripted tap's release is still waiting at this point, so the queued tap has to line up
  // behind it.
  system.QueueTap();
  EXPECT_EQ(PointerState(), "DH");
  Frame();
  EXPECT_EQ(PointerState(), "U");
  // The release still belongs to the scripted tap, so the pointer has not moved to the centre yet.
  EXPECT_EQ(Input::mousePosition(), Vector3(10, 10, 0));
  Frame();
  EXPECT_EQ(PointerState(), "DH");
  EXPECT_EQ(Input::mousePosition(), Vector3(Screen::width() * 0.5f, Screen::height() * 0.5f, 0));
  Frame();
  EXPECT_EQ(PointerState(), "U");
}

}  // namespace
