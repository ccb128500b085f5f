// The hammer shop: the items' looks for each stage of a skin, buying an unlocked skin for 2000
// diamonds, and using an owned one.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/InGame.h"
#include "game/level/Enemy.h"
#include "game/ui/HammerShop.h"
#include "game/ui/HammerSkin.h"
#include "game/ui/UIItemHammer.h"
#include "tests/game/ui/ScreensScene.h"

using namespace engine;
using namespace screens_test;

namespace {

bool Has(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// What an item shows, as the player sees it.
struct Looks {
  // The tests fill these flags by position, so their order matters: {false, true, true, false,
  // false} is an icon that is not black, the not-owned mark on and the buy button shown.
  bool black;
  bool notOwnedMark;
  bool buy;
  bool use;
  bool equipped;
  bool operator==(const Looks&) const = default;
};

// Reads each part's own active flag, so the answer does not depend on whether the shop around the
// item is open. The equipped flag needs both the selected image and the using text to be on.
Looks LooksOf(const UIItemHammer& item) {
  return {item.m_Icon->color() == Color(0, 0, 0, 1), item.m_LockedImage->activeSelf(),
          item.m_ButtonUnlockByDiamond->gameObject()->activeSelf(),
          item.m_ButtonUse->gameObject()->activeSelf(),
          item.m_SelectedImage->activeSelf() && item.m_UsingText->activeSelf()};
}

// Tests that need certain skins or diamonds write the preferences first, then call StartFromMenu
// and OpenShop. The two that try several starting values make a world of their own for each value
// instead.
class HammerShopTest : public ScreensScene {
 protected:
  void SetUp() override {
    ScreensScene::SetUp();
    // The partner is there for the test that equips a skin: its loop over the partners would check
    // nothing in a level without one.
    UseLevels(3, [](LevelData& l) { l.partners.push_back(PartnerData{{6, 0, 60}, HammerColor::YELLOW}); });
    PlayerPrefs::SetInt("LevelNumberEndless", 3);  // the shop button shows from level 3 on
  }

  // Goes through the real button, so it also fails when that button does not open the shop. A
  // gtest assertion cannot stop a function that returns a value, so a missing shop is reported
  // here and returned as null, and the caller has to stop.
  HammerShop* OpenShop() {
    Press("ButtonShop");
    HammerShop* shop = FindObjectOfType<HammerShop>();
    EXPECT_NE(shop, nullptr);
    return shop;
  }
  // There is no range check: the id must be an index into the shop's list, 0 to 7.
  UIItemHammer& Item(HammerShop* shop, int id) { return *shop->m_UIHammers[static_cast<size_t>(id)]; }
};

TEST_F(HammerShopTest, ItemsShowEachStageOfASkin) {
  // The two lists and the equipped id make the stages below: 1 is in neither list and so locked, 2
  // is only in the first and so unlocked but not owned, 3 is in both and so owned, and 5 is owned
  // and equipped as well.
  PlayerPrefs::SetString("uh", "0,2,3,5");
  PlayerPrefs::SetString("oh", "0,3,5");
  PlayerPrefs::SetInt("EquippedHammer", 5);
  PlayerPrefs::SetInt("TotalDiamonds", 2000);
  StartFromMenu();
  HammerShop* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->m_UIHammers.size(), 8u);
  struct Case {
    int id;
    const char* stage;
    Looks looks;
  };
  const Case cases[] = {
      {1, "locked", {true, true, false, false, false}},
      {2, "unlocked, not owned", {false, true, true, false, false}},
      {3, "owned", {false, false, false, true, false}},
      {5, "owned and equipped", {false, false, false, false, true}},
      {0, "the starting skin, owned", {false, false, false, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    UIItemHammer& item = Item(shop, c.id);
    EXPECT_EQ(item.m_ID, c.id);
    EXPECT_EQ(item.m_Icon->sprite->name, "hammer-0" + std::to_string(c.id));
    EXPECT_EQ(item.m_TextCost->text, "2000");
    EXPECT_TRUE(LooksOf(item) == c.looks);
    // The flag only tells black from not black, so the exact yellow of an icon that is no longer
    // locked is checked here.
    if (!c.looks.black) {
      EXPECT_EQ(item.m_Icon->color(), Color::FromBytes(255, 235, 4));
    }
  }
  // Each item sits two levels below the shop panel.
  for (auto& item : shop->m_UIHammers) EXPECT_EQ(item->transform()->parent()->parent(), shop->transform());
}

// No skin preference is written, so this pins down the defaults: skin 0 is owned and equipped, and
// 1 to 7 are locked.
TEST_F(HammerShopTest, FreshInstallOwnsAndEquipsTheFirstSkinOnly) {
  StartFromMenu();
  HammerShop* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(LooksOf(Item(shop, 0)) == (Looks{false, false, false, false, true}));
  for (int id = 1; id < 8; ++id)
    EXPECT_TRUE(LooksOf(Item(shop, id)) == (Looks{true, true, false, false, false})) << id;
}

TEST_F(HammerShopTest, BuyButtonAnswersOnlyWithEnoughDiamonds) {
  // The two amounts stand on either side of the price: with 1999 the tap must change nothing, with
  // 2000 it must give the skin and leave 0.
  for (int diamonds : {1999, 2000}) {
    SCOPED_TRACE(diamonds);
    // Each amount gets a new world, input and preferences, so a purchase in one round cannot carry
    // over into the next.
    World fresh;
    input = &ScriptedInput::Install();
    PlayerPrefs::Use(nullptr);
    PlayerPrefs::SetInt("LevelNumberEndless", 3);
    PlayerPrefs::SetString("uh", "0,6");
    PlayerPrefs::SetInt("TotalDiamonds", diamonds);
    fresh.SetBuildList(BuildListOf(3));
    fresh.LoadSceneNow(3);
    for (int i = 0; i < 10; ++i) fresh.Frame(kFrame);
    input->Tap(FindGameObject("ButtonShop")->GetComponent<Button>()->ScreenCenter());
    for (int i = 0; i < 3; ++i) fresh.Frame(kFrame);
    UIItemHammer& item = *FindObjectOfType<HammerShop>()->m_UIHammers[6];
    // The button must be on screen in both rounds. With 1999 the tap then fails because the button
    // does not answer, not because it is hidden.
    ASSERT_TRUE(item.m_ButtonUnlockByDiamond->gameObject()->activeInHierarchy());
    EXPECT_EQ(item.m_ButtonUnlockByDiamond->interactable, diamonds >= 2000);
    input->Tap(item.m_ButtonUnlockByDiamond->ScreenCenter());
    for (int i = 0; i < 3; ++i) fresh.Frame(kFrame);
    EXPECT_EQ(Has(SavedData::instance->m_OwnedHammers, 6), diamonds >= 2000);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalDiamonds", 0), diamonds >= 2000 ? 0 : diamonds);
  }
}

TEST_F(HammerShopTest, BuyingTakes2000AndUsingEquipsTheSkinOnHeroAndPartnersAndClosesTheShop) {
  PlayerPrefs::SetString("uh", "0,3,5");
  // Enough for one skin but not two: 2500 - 2000 leaves 500, so buying skin 3 must also switch off
  // the buy button of skin 5, which answers until then.
  PlayerPrefs::SetInt("TotalDiamonds", 2500);
  StartFromMenu();
  HammerShop* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(Item(shop, 3).m_ButtonUnlockByDiamond->interactable);
  EXPECT_TRUE(Item(shop, 5).m_ButtonUnlockByDiamond->interactable);

  Press(Item(shop, 3).m_ButtonUnlockByDiamond.get());
  EXPECT_EQ(PlayerPrefs::GetInt("TotalDiamonds", 0), 500);
  EXPECT_EQ(Ui()->totalDiamondsTxt->text, "500");
  EXPECT_TRUE(Has(Saved()->m_OwnedHammers, 3));
  EXPECT_TRUE(LooksOf(Item(shop, 3)) == (Looks{false, false, false, true, false}));
  EXPECT_EQ(PlayerPrefs::GetInt("EquippedHammer", 0), 0);  // bought, not equipped
  EXPECT_FALSE(Item(shop, 5).m_ButtonUnlockByDiamond->interactable);
  EXPECT_TRUE(shop->gameObject()->activeSelf());

  // Use is a step of its own after buying: it alone changes the equipped id, closes the shop and
  // passes the skin on to the hero and the partners.
  Press(Item(shop, 3).m_ButtonUse.get());
  EXPECT_EQ(PlayerPrefs::GetInt("EquippedHammer", 0), 3);
  EXPECT_FALSE(shop->gameObject()->activeSelf());
  EXPECT_EQ(Hero()->HammerBack->equippedIndex(), 3);
  Hero()->ShowRealHammer();  // the hand hammer, hidden until the finale, takes it when it shows
  Frames(1);
  EXPECT_EQ(Hero()->HammerHand->equippedIndex(), 3);
  for (Enemy* partner : FindObjectsOfType<Enemy>()) EXPECT_TRUE(partner->m_Hammers[3]->activeSelf());

  // Shown again, the shop has the skin equipped.
  shop = OpenShop();
  EXPECT_TRUE(LooksOf(Item(shop, 3)) == (Looks{false, false, false, false, true}));
  EXPECT_TRUE(LooksOf(Item(shop, 0)) == (Looks{false, false, false, true, false}));
}

TEST_F(HammerShopTest, TheShopButtonHidesInTheFirstTwoLevels) {
  for (int shown : {1, 2, 3, 4}) {
    SCOPED_TRACE(shown);
    World fresh;
    ScriptedInput::Install();
    PlayerPrefs::Use(nullptr);
    PlayerPrefs::SetInt("LevelNumberEndless", shown);
    fresh.SetBuildList(BuildListOf(4));
    // Scene 1 is loaded in every round, so only the saved level number can make the difference: 1
    // and 2 hide the button, 3 and 4 show it.
    fresh.LoadSceneNow(1);
    fresh.Frame(kFrame);
    ASSERT_NE(UIManager::instance->ButtonShop.get(), nullptr);
    EXPECT_EQ(UIManager::instance->ButtonShop->activeSelf(), shown > 2);
  }
}

}  // namespace

// Opened over the start screen, the shop hides its controls and takes every tap meant for them:
// each point of each control under it hits the shop, and tapping there starts nothing.
TEST_F(HammerShopTest, TheOpenShopCoversTheStartScreenAndTakesItsTaps) {
  StartFromMenu();
  GameObject* startScreen = FindObjectOfType<InGame>()->tapStartPanel.get();
  ASSERT_NE(startScreen, nullptr);
  // Gathered before the shop opens, while the controls are still showing. Buttons that are
  // inactive already are left out, as there is nothing of them to cover.
  std::vector<Button*> under;
  for (Button* b : startScreen->GetComponentsInChildren<Button>())
    if (b->gameObject()->activeInHierarchy()) under.push_back(b);
  std::vector<std::string> names;
  for (Button* b : under) names.push_back(b->gameObject()->name);
  // Guards the loops below, which would pass without checking anything if the list were empty.
  for (const char* expected : {"TapToStart", "ButtonShop", "KickButton", "MultXButton"})
    ASSERT_TRUE(std::find(names.begin(), names.end(), expected) != names.end()) << expected;

  HammerShop* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  Transform* shopRoot = shop->transform();
  EventSystem& events = EventSystem::current();
  for (Button* b : under) {
    SCOPED_TRACE(b->gameObject()->name);
    const Rect r = RectTransform::Of(b->gameObject())->GetScreenRect();
    // The corners (a little inside) and the centre: nothing of the control peeks out.
    for (Vector2 at : {Vector2(r.xMin() + 4, r.yMin() + 4), Vector2(r.xMax() - 4, r.yMin() + 4), Vector2(r.xMin() + 4, r.yMax() - 4),
                       Vector2(r.xMax() - 4, r.yMax() - 4), b->ScreenCenter()}) {
      // The shop, or the ad banner the ad network lays over every screen.
      Graphic* top = events.RaycastTopmost(at);
      ASSERT_NE(top, nullptr) << at.x << ", " << at.y;
      EXPECT_FALSE(top->transform()->IsChildOf(startScreen->transform()))
          << top->gameObject()->name << " at " << at.x << ", " << at.y;
      EXPECT_TRUE(top->transform()->IsChildOf(shopRoot) || top->gameObject()->name == "Strip")
          << top->gameObject()->name << " at " << at.x << ", " << at.y;
      // The topmost graphic and the button that would take the tap are asked for separately.
      // Finding no button is fine, since a plain graphic may cover the point. The failure text can
      // read hit because the check only fails when a button was found.
      Button* hit = events.ButtonAt(at);
      EXPECT_TRUE(hit == nullptr || !hit->transform()->IsChildOf(startScreen->transform()))
          << hit->gameObject()->name;
    }
  }
  const Image* backdrop = FindGameObject("Backdrop")->GetComponent<Image>();
  ASSERT_NE(backdrop, nullptr);
  EXPECT_TRUE(backdrop->transform()->IsChildOf(shopRoot));
  // Full opacity matters as well as position: a see-through backdrop would take the taps but still
  // let the start screen show.
  EXPECT_FLOAT_EQ(backdrop->color().a, 1.0f);

  // Taps where the controls are change nothing: the run does not start, no upgrade is bought.
  const int kick = Master()->kickPower;
  for (Button* b : under) {
    Button* hit = events.ButtonAt(b->ScreenCenter());
    // Tapping the shop's own button would close the shop, and the remaining taps would then land
    // on the uncovered start screen.
    if (hit && hit->transform()->IsChildOf(shopRoot)) continue;  // the shop's own CLOSE sits over SHOP
    input->Tap(b->ScreenCenter());
    Frames(3);
  }
  EXPECT_FALSE(Hero()->startGame);
  EXPECT_EQ(Master()->kickPower, kick);
  EXPECT_TRUE(shop->gameObject()->activeInHierarchy());
  Press("CloseShop");
  EXPECT_FALSE(shop->gameObject()->activeInHierarchy());
  // The counter-check: with the shop closed the start tap works again, so it was the open shop
  // that held the run back.
  TapToStart();
  EXPECT_TRUE(Hero()->startGame);
}
