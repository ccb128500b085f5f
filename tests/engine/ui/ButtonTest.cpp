/*
 * Drives the UI event system with scripted pointer input and checks which button hears what, and
 * in which frame. Input is queued first and is taken in as frames are run; listeners then write to
 * a journal that the tests compare frame by frame. A tap is spread over two frames: down in the
 * first, up and click in the second. The cases cover what decides the target (drawing order,
 * raycast flags, canvas groups), listeners that change or destroy objects while running,
 * selection, button tints, canvas scaling and a paused world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

class Buttons : public engine::UiFixture {
 public:
  // Writes every button event to the journal as "<name>.<event>".
  Button* Journaled(const std::string& name, Component* parent, Vector2 position, Vector2 size) {
    Button* b = MakeButton(name, parent, position, size, nullptr);
    // The name is captured by copy, because the parameter is a reference that may be gone by the
    // time the event fires.
    b->onPointerDown.AddListener([this, name] { journal.push_back(name + ".down"); });
    b->onPointerUp.AddListener([this, name] { journal.push_back(name + ".up"); });
    b->onClick.AddListener([this, name] { journal.push_back(name + ".click"); });
    return b;
  }
  // Frames until the queued input is used up, with the journal of each frame.
  std::vector<std::vector<std::string>> RunFrames(int frames) {
    std::vector<std::vector<std::string>> out;
    for (int i = 0; i < frames; ++i) {
      // Clearing before each frame keeps every entry of the result to that frame's events, and
      // drops whatever an earlier step left behind.
      journal.clear();
      Frame();
      out.push_back(journal);
    }
    return out;
  }
  using Frames = std::vector<std::vector<std::string>>;

  std::vector<std::string> journal;
  // The initialiser runs once the fixture base is constructed, so MakeCanvas can rely on the base,
  // and each test starts with a canvas in place.
  Canvas* canvas = MakeCanvas();
};

TEST_F(Buttons, PressAndReleaseOverAButtonClicksOnTheReleaseFrame) {
  Button* ok = Journaled("ok", canvas, {0, 0}, {300, 150});
  input.Press(ok->ScreenCenter());
  Frame();
  // The press alone must not click. Later, the release frame reports up before click, and the
  // tests that compare whole journals rely on that order.
  EXPECT_EQ(journal, (std::vector<std::string>{"ok.down"}));
  EXPECT_TRUE(ok->isPressed());
  input.MoveTo(ok->ScreenCenter() + Vector2(100, 50));  // a wobble inside the button
  input.Release();
  // This test steps frames itself without RunFrames, so it has to empty the journal or "ok.down"
  // would still be in it.
  journal.clear();
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"ok.up", "ok.click"}));
  EXPECT_FALSE(ok->isPressed());
}

TEST_F(Buttons, AQuickTapStillPressesAndClicks) {
  Button* ok = Journaled("ok", canvas, {0, 0}, {300, 150});
  input.Tap(ok->ScreenCenter());
  // The press and the release are queued together but show up in separate frames. The empty third
  // frame proves that neither is delivered twice.
  EXPECT_EQ(RunFrames(3), (Frames{{"ok.down"}, {"ok.up", "ok.click"}, {}}));
}

TEST_F(Buttons, ReleasingAwayFromThePressedButtonDoesNotClick) {
  Button* a = Journaled("a", canvas, {-300, 0}, {200, 200});
  Button* b = Journaled("b", canvas, {300, 0}, {200, 200});
  input.Press(a->ScreenCenter());
  // Button b gets no event at all: it was not pressed, so a release over it is neither its up nor
  // its click.
  input.MoveTo(b->ScreenCenter());  // dragged onto another button
  input.Release();
  // The pressed button still hears its pointer go up, so a pressed-in look can be undone.
  EXPECT_EQ(RunFrames(2), (Frames{{"a.down"}, {"a.up"}}));

  input.Press(a->ScreenCenter());
  // A click depends on where the pointer is at the release. Having left the button in between does
  // not cancel it.
  input.MoveTo(10, 10);  // off every button, then back before release
  input.MoveTo(a->ScreenCenter());
  input.Release();
  EXPECT_EQ(RunFrames(2), (Frames{{"a.down"}, {"a.up", "a.click"}}));
}

TEST_F(Buttons, PressesInEmptySpaceReachNoButtonButTheGameStillSeesThem) {
  Journaled("ok", canvas, {0, 0}, {100, 100});
  bool gameSawPress = false;
  struct Reader : Behaviour {
    bool* saw = nullptr;
    // The result is latched with ||, since the press reads true for one frame and a later Update
    // would otherwise overwrite it with false.
    void Update() override { *saw = *saw || Input::GetMouseButtonDown(0); }
  };
  // The pointer has to be set before a frame runs, because Update writes through it without a null
  // check.
  GameObject::Create("reader")->AddComponent<Reader>()->saw = &gameSawPress;
  input.Tap(50, 50);
  EXPECT_EQ(RunFrames(2), (Frames{{}, {}}));
  EXPECT_TRUE(gameSawPress);
}

TEST_F(Buttons, ANonInteractableButtonTakesThePressButDoesNothing) {
  // Made first, so it lies under the locked button and covers the same centre. Any press that fell
  // through would appear in the journal as "below.down".
  Button* below = Journaled("below", canvas, {0, 0}, {400, 400});
  Button* locked = Journaled("locked", canvas, {0, 0}, {200, 200});
  locked->interactable = false;
  input.Tap(locked->ScreenCenter());
  EXPECT_EQ(RunFrames(2), (Frames{{}, {}}));  // nor does the button below it react

  // Locked through a canvas group on a parent panel.
  locked->interactable = true;
  auto* panel = MakeRect("panel", canvas, {0, 0}, {1080, 1920});
  // The button's own flag is true again, so what locks it now is the group on its new parent. The
  // panel was created after the lower button, which keeps the locked one on top.
  locked->transform()->SetParent(panel->transform());
  auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
  group->interactable = false;
  input.Tap(locked->ScreenCenter());
  EXPECT_EQ(RunFrames(2), (Frames{{}, {}}));

  // A group that lets presses through hands them to what is below.
  group->blocksRaycasts = false;
  input.Tap(locked->ScreenCenter());
  EXPECT_EQ(RunFrames(2), (Frames{{"below.down"}, {"below.up", "below.click"}}));
  // The up event must also have cleared the pressed state, not just been reported.
  EXPECT_FALSE(below->isPressed());
}

TEST_F(Buttons, AnImageOnTopBlocksThePressUnlessItIsNoRaycastTarget) {
  Button* ok = Journaled("ok", canvas, {0, 0}, {300, 300});
  Image* cover = MakeImage("cover", canvas, {0, 0}, {1080, 1920});  // later sibling: drawn on top
  input.Tap(ok->ScreenCenter());
  EXPECT_EQ(RunFrames(2), (Frames{{}, {}}));
  // Shows why the journal stayed empty: the cover itself is the topmost hit, although it has no
  // button to pass the press to.
  EXPECT_EQ(EventSystem::current().RaycastTopmost(ok->ScreenCenter()), cover);

  cover->raycastTarget = false;
  input.Tap(ok->ScreenCenter());
  EXPECT_EQ(RunFrames(2), (Frames{{"ok.down"}, {"ok.up", "ok.click"}}));

  cover->raycastTarget = true;
  cover->SetColor(Color::clear());  // a fully transparent blocker still blocks, as on a phone
  input.Tap(ok->ScreenCenter());
  EXPECT_EQ(RunFrames(2), (Frames{{}, {}}));

  // Deactivating the object takes the cover out of the raycast even though its raycastTarget flag
  // is still on.
  cover->gameObject()->SetActive(false);
  input.Tap(ok->ScreenCenter());
  EXPECT_EQ(RunFrames(2), (Frames{{"ok.down"}, {"ok.up", "ok.click"}}));
}

TEST_F(Buttons, TheTopmostOfOverlappingButtonsWins) {
  struct Case {
    const char* name;
    // The fixture is passed in because the builders capture nothing and need its Journaled and
    // Make helpers. Both buttons must cover the screen centre, where the single tap lands.
    std::function<void(Buttons&, Canvas*)> build;  // makes "winner" and "loser" over the centre
  };
  const Case cases[] = {
      {"later sibling",
       [](Buttons& t, Canvas* c) {
         t.Journaled("loser", c, {0, 0}, {300, 300});
         // Shifted by 50 it still spans -100 to 200 around the centre, so the two overlap there.
         t.Journaled("winner", c, {50, 0}, {300, 300});
       }},
      {"earlier sibling moved last",
       [](Buttons& t, Canvas* c) {
         Button* w = t.Journaled("winner", c, {0, 0}, {300, 300});
         t.Journaled("loser", c, {0, 0}, {300, 300});
         // Without this the loser, made second, would be on top, so the case shows that current
         // sibling order counts and creation order does not.
         w->transform()->SetAsLastSibling();
       }},
      {"child of the other button",
       [](Buttons& t, Canvas* c) {
         Button* parent = t.Journaled("loser", c, {0, 0}, {600, 600});
         // A child is drawn over its parent, and the parent button does not hear the press as
         // well.
         t.Journaled("winner", parent, {0, 0}, {100, 100});
       }},
      {"higher canvas sorting order, made first",
       [](Buttons& t, Canvas* c) {
         // Order 5 puts this whole canvas above the other one, whatever was created first.
         Canvas* top = t.MakeCanvas("top", 5);
         t.Journaled("winner", top, {0, 0}, {300, 300});
         t.Journaled("loser", c, {0, 0}, {300, 300});
       }},
      {"nested canvas sorting on its own",
       [](Buttons& t, Canvas* c) {
         auto* holder = t.MakeRect("holder", c, {0, 0}, {400, 400});
         auto* nested = holder->gameObject()->AddComponent<Canvas>();
         // With its own sorting the nested canvas leaves the normal sibling order. Otherwise the
         // loser, a later sibling of the holder, would cover it.
         nested->overrideSorting = true;
         nested->sortingOrder = 1;
         t.Journaled("winner", nested, {0, 0}, {300, 300});
         t.Journaled("loser", c, {0, 0}, {300, 300});  // a later sibling of the holder
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own world, input and root canvas, so buttons from an earlier case cannot
    // take the tap. That is why the tap goes through the local input and the builder gets root
    // instead of the member canvas.
    World fresh;
    ScriptedInput& in = ScriptedInput::Install();
    Canvas* root = MakeCanvas();
    c.build(*this, root);
    in.Tap(Screen::width() / 2.0f, Screen::height() / 2.0f);
    EXPECT_EQ(RunFrames(2), (Frames{{"winner.down"}, {"winner.up", "winner.click"}}));
  }
}

TEST_F(Buttons, ATextOnAButtonHandsThePressToTheButton) {
  int clicks = 0;
  Button* b = MakeButton("play", canvas, {0, 0}, {400, 200}, &clicks);
  auto* label = RectTransform::Create("label", b->transform())->gameObject()->AddComponent<Text>();
  label->text = "PLAY";
  // The raycast stops at the text, which has no button of its own. The click still counts because
  // the press is handed up to the button on its parent.
  EXPECT_EQ(EventSystem::current().RaycastTopmost(b->ScreenCenter()), label);
  input.Tap(b->ScreenCenter());
  RunFrames(2);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Buttons, TheLastPressedButtonIsSelectedUntilAPressMissesEveryButton) {
  Button* a = MakeButton("a", canvas, {-300, 0}, {200, 200}, nullptr);
  Button* b = MakeButton("b", canvas, {300, 0}, {200, 200}, nullptr);
  EventSystem& events = EventSystem::current();
  EXPECT_EQ(events.currentSelectedGameObject(), nullptr);
  input.Press(a->ScreenCenter());
  Frame();
  EXPECT_EQ(events.currentSelectedGameObject(), a->gameObject());  // already on the press
  input.Release();
  // Queued behind the release, so the two frames of this tap come after the one that lets go of
  // the first button. That makes three frames to run.
  input.Tap(b->ScreenCenter());
  RunFrames(3);
  EXPECT_EQ(events.currentSelectedGameObject(), b->gameObject());
  input.Tap(540, 1800);  // empty space
  RunFrames(2);
  EXPECT_EQ(events.currentSelectedGameObject(), nullptr);

  // What a tap-to-start handler does: hide the button it was pressed through.
  GameObject* hidden = nullptr;
  a->onClick.AddListener([&] {
    // Reads the selection while the click is being delivered. It was set by the press and must
    // still be there, since the next line uses it without a null check.
    hidden = events.currentSelectedGameObject();
    hidden->SetActive(false);
  });
  input.Tap(a->ScreenCenter());
  RunFrames(2);
  EXPECT_EQ(hidden, a->gameObject());
  EXPECT_FALSE(a->gameObject()->activeSelf());
  Destroy(a->gameObject());
  // Destroy is followed by a frame so that the removal has taken effect before the selection is
  // read.
  Frame();
  EXPECT_EQ(events.currentSelectedGameObject(), nullptr);  // a destroyed selection reads null
}

TEST_F(Buttons, ListenersCanChangeTheUiWhileTheyRun) {
  int clicks = 0;
  Button* once = MakeButton("once", canvas, {0, 0}, {200, 200}, &clicks);
  // Up is sent before click, so the button has to look at its interactable flag again between the
  // two. A decision made before the up event would count one click here.
  once->onPointerUp.AddListener([&] { once->interactable = false; });  // locked before the click
  input.Tap(once->ScreenCenter());
  RunFrames(2);
  EXPECT_EQ(clicks, 0);

  Button* gone = MakeButton("gone", canvas, {300, 0}, {200, 200}, &clicks);
  gone->onClick.AddListener([&] {
    // The button and its onClick event go away while that event is still calling listeners. The
    // next statement uses a captured reference, so the running callback must outlive its button.
    DestroyImmediate(gone->gameObject());
    ++clicks;
  });
  gone->onClick.AddListener([&] { ++clicks; });  // still called: the list was taken before the first ran
  input.Tap(Vector2(540 + 300, 960));
  RunFrames(3);
  // One count comes from the counter given to MakeButton and one from each of the two listeners.
  // The locked button added none.
  EXPECT_EQ(clicks, 3);
}

TEST_F(Buttons, AListenerBoundToADestroyedOwnerIsSkipped) {
  int calls = 0;
  Button* b = MakeButton("b", canvas, {0, 0}, {200, 200}, nullptr);
  auto* owner = GameObject::Create("level object");
  // Passing an owner ties the listener's life to that object as well as to the button.
  b->onClick.AddListener(owner, [&] { ++calls; });
  input.Tap(b->ScreenCenter());
  RunFrames(2);
  EXPECT_EQ(calls, 1);
  Destroy(owner);
  Frame();
  input.Tap(b->ScreenCenter());
  RunFrames(2);
  EXPECT_EQ(calls, 1);
  // The dead listener is gone from the list too, not merely skipped during the call.
  EXPECT_EQ(b->onClick.listenerCount(), 0);
  b->onClick.AddListener([&] { ++calls; });
  // Also removes a listener that has no owner, so the last tap leaves the count at 1.
  b->onClick.RemoveAllListeners();
  input.Tap(b->ScreenCenter());
  RunFrames(2);
  EXPECT_EQ(calls, 1);
}

TEST_F(Buttons, TheTargetGraphicShowsPressedAndDisabledLooks) {
  Button* b = MakeButton("b", canvas, {0, 0}, {200, 200}, nullptr);
  Graphic* g = b->targetGraphic.get();
  // ASSERT and not EXPECT, as the graphic is dereferenced right after this.
  ASSERT_EQ(g, b->GetComponent<Image>());
  g->SetColor(Color(1, 0, 0, 1));
  input.Press(b->ScreenCenter());
  Frame();
  // The button's look is written to tint, apart from the colour set by the game, so returning to
  // normal needs no saved copy of that colour.
  EXPECT_EQ(g->tint, b->colors.pressedColor);
  EXPECT_EQ(g->color(), Color(1, 0, 0, 1));  // the game's own colour is left alone
  input.Release();
  Frame();
  EXPECT_EQ(g->tint, b->colors.normalColor);
  b->interactable = false;
  Frame();
  EXPECT_EQ(g->tint, b->colors.disabledColor);
  // The graphic's own alpha is 1, so the drawn alpha equals that of the disabled tint.
  EXPECT_FLOAT_EQ(g->DrawColor().a, b->colors.disabledColor.a);
}

TEST_F(Buttons, AutopilotPressesAtScreenCentresOnAScaledCanvas) {
  // Half of 1080 x 1920 in both directions, so canvas units shrink to half a pixel. The canvas
  // already exists at this point and has to follow the change.
  Screen::SetResolution(540, 960);
  int clicks = 0;
  auto* corner = MakeRect("corner", canvas, {0, 0}, {300, 200});
  corner->anchorMin = corner->anchorMax = corner->pivot = Vector2(1, 0);  // bottom-right
  corner->SetAnchoredPosition({-40, 60});
  auto* b = corner->gameObject()->AddComponent<Image>()->gameObject()->AddComponent<Button>();
  b->onClick.AddListener([&] { ++clicks; });
  // At half scale the 40 unit inset is 20 pixels and half the width of 300 is 75, so x is 540 - 20
  // - 75 = 445. For y, 60 units give 30 and half the height of 200 gives 50, making 80.
  EXPECT_EQ(b->ScreenCenter(), Vector2(540 - 20 - 75, 30 + 50));
  EXPECT_EQ(EventSystem::current().ButtonAt(b->ScreenCenter()), b);
  input.Tap(b->ScreenCenter());
  RunFrames(2);
  EXPECT_EQ(clicks, 1);
}

// Uses a bare World without the fixture, because here the order in which the two systems are
// created is the thing under test.
TEST(EventSystemOrder, ButtonsWorkWhicheverSubsystemWasMadeFirst) {
  World world;
  EventSystem& events = EventSystem::current();  // before the input system exists
  ScriptedInput& input = ScriptedInput::Install();
  auto* canvas = RectTransform::Create("Canvas")->gameObject()->AddComponent<Canvas>();
  auto* rt = RectTransform::Create("b", canvas->transform());
  auto* b = rt->gameObject()->AddComponent<Image>()->gameObject()->AddComponent<Button>();
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  input.Tap(b->ScreenCenter());
  world.Frame(1.0 / 60.0);
  // Only the press has arrived after one frame. The click follows with the release in the second.
  EXPECT_EQ(events.pressedButton(), b);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));  // the event system's read did not use the frame up
  world.Frame(1.0 / 60.0);
  EXPECT_EQ(clicks, 1);
}

}  // namespace

namespace {

// A full-screen ad pauses the game; its close button must still take the player's tap.
TEST_F(Buttons, ATapReachesAButtonWhileTheWorldIsPaused) {
  Button* close = Journaled("Close", canvas, {0, 0}, {200, 100});
  // Paused before the tap is queued, so press, release and click must all get through while the
  // pause lasts. The timing is the same as in a running world.
  world.SetPaused(World::PauseReason::FullScreenAd, true);
  input.Tap(close->ScreenCenter());
  EXPECT_EQ(RunFrames(3), (Frames{{"Close.down"}, {"Close.up", "Close.click"}, {}}));
}

}  // namespace
