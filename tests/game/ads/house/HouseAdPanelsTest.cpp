/*
 * Builds the house-ad services and panels from their prefabs and drives them with frames, game
 * seconds and scripted taps, while a test server plays the ad host. The documents and settings are
 * put in place first, then the facade is built and loads its full and float ads, and the panels
 * show what the facade holds. What happened is read back from the panels' state, the captured log,
 * the server's request counts and the list of opened links. Requests take real time to arrive, so
 * the tests wait for them with RunUntil, whereas state that changes within a call is checked
 * straight after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/ScriptedInput.h"
#include "engine/platform/Application.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/RenderTexture.h"
#include "engine/video/VideoPlayer.h"
#include "game/ads/house/OrlekVideoAds.h"
#include "game/ads/house/TestAds.h"
#include "game/ads/house/UIFloatAds.h"
#include "game/ads/house/UIFullAds.h"
#include "game/scenes/HouseAdsPrefab.h"
#include "game/scenes/HudPrefab.h"
#include "game/scenes/ServicesPrefab.h"
#include "game/core/EventManager.h"
#include "game/core/GameEssentials.h"
#include "game/core/InGame.h"
#include "game/core/SavedData.h"
#include "game/ui/SoundHapticManager.h"
#include "tests/game/ads/house/HouseAdsFixture.h"
#include "tests/support/TestAccess.h"

using namespace engine;
using namespace Orlek;
namespace fs = std::filesystem;

namespace {

// Adds two documents, a recording URL opener and builders to the shared house-ad fixture. Nothing
// is built in SetUp, so a test can still change the documents or settings before it calls
// BuildServices().
class HouseAdPanels : public house_test::HouseAdsFixture {
 public:
  // The base SetUp goes first because the lines below use what it prepares. Each ad gets its own
  // document path, which lets a test count or change the requests of one ad alone.
  void SetUp() override {
    HouseAdsFixture::SetUp();
    server.Set("/full.xml", 200, Document("Bell Rush", "", "https://example.com/full"));
    server.Set("/float.xml", 200, Document("Hammer Time", "", "https://example.com/float"));
    Settings::Set("houseAds.fullAdsDocumentUrl", server.Url("/full.xml"));
    Settings::Set("houseAds.floatAdsDocumentUrl", server.Url("/float.xml"));
    // Links are recorded and reported as opened, so no browser starts during the tests.
    TestAccess::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }

  // Call it at most once per test: it overwrites the three pointers, which the tests then use as
  // the first facade and its players. The world owns the objects.
  OrlekGames* BuildServices() {
    facade = HouseAdsPrefab::Build(GameObject::Create("Services"));
    full = facade->m_OrlekFullAds.get();
    flt = facade->m_OrlekFloatAds.get();
    return facade;
  }
  // Gives the panel a screen canvas of its own to sit on. The result is null when another float
  // panel is already there.
  UIFloatAds* BuildFloatPanel() {
    Canvas* canvas = RectTransform::Create("Screen")->gameObject()->AddComponent<Canvas>();
    return HouseAdsPrefab::BuildFloatPanel(canvas->transform());
  }
  // The path must name an existing child, since the result of Find is followed directly.
  GameObject* Child(GameObject* go, const std::string& path) {
    return go->transform()->Find(path)->gameObject();
  }

  LogCapture log;
  // Takes the reader's message where a test only wants a document to hand to a player.
  std::string error_;
  // Store links in the order they were opened.
  std::vector<std::string> opened;
  // These three stay null until BuildServices() runs. The scene test at the end fetches the facade
  // itself and leaves the two players null.
  OrlekGames* facade = nullptr;
  OrlekVideoAds* full = nullptr;
  OrlekVideoAds* flt = nullptr;
};

TEST_F(HouseAdPanels, TheFullAdShowsAtOnceAndItsCloseButtonOnTheThirdSecond) {
  BuildServices();
  UIFullAds* panel = facade->FullAds();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->m_Content->activeSelf());  // hidden from creation
  ASSERT_TRUE(RunUntil([&] { return facade->IsLoadedFullAds(); }));

  facade->ShowFullAds();
  EXPECT_TRUE(panel->m_Content->activeSelf());
  EXPECT_FALSE(panel->m_ButtonClose->activeSelf());
  EXPECT_EQ(panel->m_StoreUrl, "https://example.com/full");
  EXPECT_TRUE(full->IsPlayingVideo);
  // The start event is logged within ShowFullAds itself; no frame has run since the call.
  EXPECT_TRUE(log.Contains("Track event START: " + server.Url("/start")));

  // The limit on a single frame's step is raised so that the frames below count in full.
  Time::maximumDeltaTime = 1;  // frames of a whole second
  world.Frame(1.0);
  world.Frame(1.0);
  // Two seconds have passed here. The next frame makes it three, and the button appears.
  EXPECT_FALSE(panel->m_ButtonClose->activeSelf());
  world.Frame(1.0);
  EXPECT_TRUE(panel->m_ButtonClose->activeSelf());
  world.Frame(1.0);
  // One more second shows that the button stays once it is out.
  EXPECT_TRUE(panel->m_ButtonClose->activeSelf());
}

// Goes through the three reasons to refuse in the order they arise: no document, a document
// without its video, and a loaded ad without a panel. Each call must leave the ad untouched, so
// that a later one can still succeed.
TEST_F(HouseAdPanels, ShowFullAdsNeedsALoadedAdAndAPanel) {
  BuildServices();
  UIFullAds* panel = facade->FullAds();
  facade->ShowFullAds();  // the document is not even read yet
  EXPECT_FALSE(panel->m_Content->activeSelf());
  EXPECT_FALSE(full->IsPlayingVideo);

  ASSERT_TRUE(RunUntil([&] { return facade->IsLoadedFullAdsConfig(); }));
  facade->ShowFullAds();  // read, but the video is still on its way
  EXPECT_FALSE(panel->m_Content->activeSelf());

  ASSERT_TRUE(RunUntil([&] { return facade->IsLoadedFullAds(); }));
  Destroy(panel->gameObject());
  // The frame lets the destruction of the panel take effect before the facade is asked again.
  Frame();
  facade->ShowFullAds();  // loaded, but no panel to show it in
  // With nothing to show it on, the video must not start playing unseen.
  EXPECT_FALSE(full->IsPlayingVideo);
}

// Closes the ad twice, on either side of the capping time. About 10 s after the download no new
// document is requested; about 20 s after it one is. The ad that is already loaded stays showable
// in the first case and is given up in the second.
TEST_F(HouseAdPanels, ClosingStopsTheVideoAndAsksForTheNextAdOnceTheCappingTimeIsOver) {
  BuildServices();
  UIFullAds* panel = facade->FullAds();
  ASSERT_TRUE(RunUntil([&] { return facade->IsLoadedFullAds(); }));
  // Later counts are compared with this number, so they do not depend on how many requests the
  // first load made.
  const size_t fetches = server.CountOf("/full.xml");

  facade->ShowFullAds();
  RunGameSeconds(9);  // about 10 s after the download
  panel->OnClose();
  EXPECT_FALSE(panel->m_Content->activeSelf());
  EXPECT_FALSE(full->IsPlayingVideo);
  // Closing reports the video as complete. The report travels as a request, hence the wait.
  EXPECT_TRUE(RunUntil([&] { return server.CountOf("/complete") == 1; }, 2000));
  // An unwanted request would need a moment to arrive, so the count is read only after another
  // second.
  RunGameSeconds(1);
  EXPECT_EQ(server.CountOf("/full.xml"), fetches);  // capped
  EXPECT_TRUE(facade->IsLoadedFullAds());

  facade->ShowFullAds();
  RunGameSeconds(10);  // about 20 s after the download
  panel->OnClose();
  // The loaded state drops when the new request replaces the ad, which makes it the sign that
  // closing asked for one.
  ASSERT_TRUE(RunUntil([&] { return !facade->IsLoadedFullAds(); }));
  EXPECT_EQ(server.CountOf("/full.xml"), fetches + 1);
  facade->ShowFullAds();  // not loaded until the new download is prepared
  EXPECT_FALSE(panel->m_Content->activeSelf());
  EXPECT_TRUE(RunUntil([&] { return facade->IsLoadedFullAds(); }));
}

TEST_F(HouseAdPanels, TheStorePageOpensOnlyWithAUrl) {
  BuildServices();
  UIFullAds* panel = facade->FullAds();
  // No ad has been shown yet, so the panel has no store URL and the press must do nothing.
  panel->OnOpenLink();
  EXPECT_TRUE(opened.empty());
  ASSERT_TRUE(RunUntil([&] { return facade->IsLoadedFullAds(); }));
  facade->ShowFullAds();
  // One frame with the panel visible before the position of its button is taken.
  Frame();
  // A tap on the panel's install button, through the UI.
  ScriptedInput& input = ScriptedInput::Install();
  Button* install = Child(panel->m_Content.get(), "Install")->GetComponent<Button>();
  input.Tap(install->ScreenCenter());
  // The tap is only queued above; it is carried out as these frames run.
  Frames(3);
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/full"});
}

// The click-through names the store page: a market:// link opens as http and https ones do, while
// media and tracking URLs of that scheme are refused.
TEST_F(HouseAdPanels, AStoreLinkOpensThroughTheUrlOpenerWhenHttpHttpsOrMarket) {
  const std::string market = "market://details?id=com.orlek.bellrush";
  std::string doc = Document("Bell Rush", "", market);
  const std::string start = server.Url("/start");
  // Puts a market link in the tracking role as well, so one document shows the same scheme
  // accepted in one place and refused in the other. The start URL must occur in the text, since
  // replace throws when find has found nothing.
  doc.replace(doc.find(start), start.size(), "market://details?id=tracking");
  // Replaces the document from SetUp, so it has to come before BuildServices().
  server.Set("/full.xml", 200, doc);
  BuildServices();
  UIFullAds* panel = facade->FullAds();
  ASSERT_TRUE(RunUntil([&] { return facade->IsLoadedFullAds(); }));
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "store URL ignored"));
  facade->ShowFullAds();
  Frame();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "House ad tracking URL refused: it is not http or https: market:"));
  ScriptedInput& input = ScriptedInput::Install();
  input.Tap(Child(panel->m_Content.get(), "Install")->GetComponent<Button>()->ScreenCenter());
  Frames(3);
  EXPECT_EQ(opened, std::vector<std::string>{market});

  // A market:// video is not downloaded: the ad never loads.
  LogCapture refused;
  // Hands the document straight to the player, without a fetch, so neither the server nor the
  // capping time plays a part.
  full->LoadVideoCrossAdsData(ConfigReader::GetConfig(Document("Other", "market://details?id=video"), error_));
  EXPECT_TRUE(refused.Contains(LogLevel::Warning, "its media URL is not http or https: market://details?id=video"));
  // The last link has an allowed scheme but contains a space, so a good scheme alone is not
  // enough.
  for (const char* link : {"javascript:alert(1)", "file:///etc/passwd", "intent://x", "market://a b"}) {
    SCOPED_TRACE(link);
    full->LoadVideoCrossAdsData(ConfigReader::GetConfig(Document("Third", "", link), error_));
    // Only the link is dropped: the ad's data is still there, with an empty store URL.
    EXPECT_EQ(full->m_AppCrossData->store_url, "");
  }
}

TEST_F(HouseAdPanels, ALaterScenesFullPanelIsDestroyedAndTheFirstServesOn) {
  BuildServices();
  UIFullAds* first = facade->FullAds();
  EXPECT_EQ(HouseAdsPrefab::BuildFullPanel(), nullptr);  // destroyed at once
  // The count is taken without running a frame, so the extra panel is gone by the time the builder
  // returns.
  EXPECT_EQ(FindObjectsOfType<UIFullAds>().size(), 1u);
  EXPECT_EQ(facade->FullAds(), first);
  ASSERT_TRUE(RunUntil([&] { return facade->IsLoadedFullAds(); }));
  facade->ShowFullAds();
  EXPECT_TRUE(first->m_Content->activeSelf());
  // This mark lets the first panel live through scene changes, which is how it comes to meet a
  // later scene's panel.
  EXPECT_TRUE(first->gameObject()->dontDestroyOnLoad());
}

// Both ads are loaded before the second facade is built, so the last two checks would notice if it
// had reset or reloaded them.
TEST_F(HouseAdPanels, ALaterFacadeDestroysItselfAndTheFirstKeepsItsPlayers) {
  BuildServices();
  ASSERT_TRUE(RunUntil([&] { return facade->IsLoadedFullAds() && facade->IsLoadedFloatAds(); }));
  // A Ref turns false when its object is destroyed, so it can be tested after the build, which a
  // plain pointer could not.
  Ref<GameObject> twinServices = GameObject::Create("Services2");
  OrlekGames* twin = HouseAdsPrefab::Build(twinServices.get());
  (void)twin;
  EXPECT_FALSE(twinServices);
  EXPECT_EQ(OrlekGames::Agent(), facade);
  // The second build must not leave its own panels behind either.
  EXPECT_EQ(FindObjectsOfType<UIFullAds>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<TestAds>().size(), 1u);
  EXPECT_EQ(facade->m_OrlekFullAds.get(), full);
  EXPECT_TRUE(facade->IsLoadedFullAds());
  EXPECT_TRUE(facade->IsLoadedFloatAds());
}

TEST_F(HouseAdPanels, TheFloatPanelSpinsItsLoaderUntilItsVideoPlays) {
  // A failing document holds the panel in its loading look for as long as the first checks need
  // it.
  server.Set("/float.xml", 404, "not yet");
  BuildServices();
  UIFloatAds* panel = BuildFloatPanel();
  EXPECT_EQ(facade->FloatAds(), panel);
  EXPECT_FALSE(panel->m_Content->activeSelf());
  EXPECT_EQ(panel->m_TextName->text, "");
  EXPECT_TRUE(panel->m_LoadingIcon->gameObject()->activeSelf());
  EXPECT_FALSE(panel->m_ImageAds->activeSelf());
  EXPECT_FALSE(panel->IsLoadedVideo);
  Image* video = panel->m_ImageAds->GetComponent<Image>();
  EXPECT_EQ(video->renderTexture, HouseAdsPrefab::FloatTexture());
  // The player draws into the same texture that the panel's image shows; that is the whole link
  // between video and screen.
  EXPECT_EQ(flt->m_RenderTexture, HouseAdsPrefab::FloatTexture());

  // A quarter of a second is a quarter turn, clockwise on screen: the icon's top now points right.
  RunGameSeconds(0.25);
  Vector3 up = panel->m_LoadingIcon->up();
  // At one turn per second, 0.25 s is 90 degrees, which carries up from (0, 1) to (1, 0). The 0.05
  // allowed in y is about 3 degrees, or 8 ms of spin.
  EXPECT_NEAR(up.x, 1, 0.05);
  EXPECT_NEAR(up.y, 0, 0.05);

  RunGameSeconds(1);
  server.Set("/float.xml", 200, Document("Hammer Time", "", "https://example.com/float"));
  // The first request ended in a 404, so the document now on the server has to be asked for again.
  facade->RequestFloatAds();
  ASSERT_TRUE(RunUntil([&] { return facade->IsLoadedFloatConfig(); }));
  // The two moments are noted to measure how long the panel takes to notice each of them.
  const float configAt = Time::time;
  ASSERT_TRUE(RunUntil([&] { return facade->IsLoadedFloatAds(); }));
  const float loadedAt = Time::time;
  // Both became ready between two retries: the panel still shows the loading look.
  EXPECT_EQ(panel->m_TextName->text, "");
  EXPECT_FALSE(panel->IsLoadedVideo);
  EXPECT_FALSE(panel->m_Content->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return panel->IsLoadedVideo; }));
  // The panel looks for its ad at fixed intervals, so it may lag behind by one interval at most;
  // the extra 0.05 s leaves room for the frames.
  EXPECT_LE(Time::time - loadedAt, UIFloatAds::kRetrySeconds + 0.05f);
  EXPECT_LE(Time::time - configAt, UIFloatAds::kRetrySeconds + 0.05f);
  EXPECT_EQ(panel->m_TextName->text, "Hammer Time");
  EXPECT_EQ(panel->m_StoreUrl, "https://example.com/float");
  EXPECT_TRUE(panel->m_Content->activeSelf());
  EXPECT_TRUE(panel->m_ImageAds->activeSelf());
  EXPECT_FALSE(panel->m_LoadingIcon->gameObject()->activeSelf());
  EXPECT_TRUE(flt->IsPlayingVideo);
  // The icon's rotation is kept to show that it stops turning once the video has taken its place.
  const Quaternion still = panel->m_LoadingIcon->rotation();
  const uint64_t version = HouseAdsPrefab::FloatTexture()->version;
  WatchGameSeconds(HouseAdsPrefab::FloatTexture(), 0.5);
  EXPECT_EQ(panel->m_LoadingIcon->rotation(), still);
  // The texture's version rises as new pictures are written, so a frozen video would leave it
  // unchanged.
  EXPECT_GT(HouseAdsPrefab::FloatTexture()->version, version);  // frames keep coming

  panel->OnOpenApp();
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/float"});
}

TEST_F(HouseAdPanels, HidingTheFloatPanelStopsItsAdAndShowingItAgainPlaysIt) {
  BuildServices();
  ASSERT_TRUE(RunUntil([&] { return facade->IsLoadedFloatAds(); }));
  UIFloatAds* panel = BuildFloatPanel();
  // No frame has run since the panel was built: when the ad is loaded, it starts during the build
  // instead of at the next retry.
  EXPECT_TRUE(panel->IsLoadedVideo);  // ready already: plays at once
  EXPECT_TRUE(flt->IsPlayingVideo);
  ASSERT_TRUE(RunUntil([&] { return server.CountOf("/start") == 1; }, 2000));

  panel->gameObject()->SetActive(false);
  // Deactivating the panel stops the video within the call itself.
  EXPECT_FALSE(flt->IsPlayingVideo);
  ASSERT_TRUE(RunUntil([&] { return server.CountOf("/complete") == 1; }, 2000));
  RunGameSeconds(6);
  EXPECT_FALSE(flt->IsPlayingVideo);  // a hidden panel starts nothing

  panel->gameObject()->SetActive(true);
  EXPECT_TRUE(flt->IsPlayingVideo);
  EXPECT_TRUE(panel->m_Content->activeSelf());
  // A second start report: each showing of the panel counts as a new play of the ad.
  EXPECT_TRUE(RunUntil([&] { return server.CountOf("/start") == 2; }, 2000));
}

// The builder returns null for the second panel, and the facade must go on pointing to the first.
TEST_F(HouseAdPanels, ASecondFloatPanelDestroysItself) {
  BuildServices();
  UIFloatAds* first = BuildFloatPanel();
  EXPECT_EQ(BuildFloatPanel(), nullptr);
  EXPECT_EQ(FindObjectsOfType<UIFloatAds>().size(), 1u);
  EXPECT_EQ(facade->FloatAds(), first);
}

TEST_F(HouseAdPanels, TheTestPanelReportsAndDrivesTheAds) {
  BuildServices();
  TestAds* test = FindObjectOfType<TestAds>();
  ASSERT_NE(test, nullptr);
  EXPECT_FALSE(test->m_Panel->activeSelf());  // closed unless asked for
  // The status text is refreshed as frames run, so a frame has to pass before each reading of it.
  Frame();
  EXPECT_EQ(test->m_TextFullAdsStatus->text, "Loading");
  ASSERT_TRUE(RunUntil([&] { return facade->IsLoadedFullAds(); }));
  Frame();
  EXPECT_EQ(test->m_TextFullAdsStatus->text, "Ready");

  test->OnShowFullAds();
  EXPECT_TRUE(facade->FullAds()->m_Content->activeSelf());
  RunGameSeconds(16);
  // Building the services has already logged a fetch of both documents. Without clearing them, the
  // checks below would pass on those old lines.
  log.Clear();
  test->OnChangeAds();
  EXPECT_TRUE(log.Contains("Start fetching " + server.Url("/float.xml")));
  test->OnLoadFullAds();
  EXPECT_TRUE(log.Contains("Start fetching " + server.Url("/full.xml")));

  test->TogglePanel();
  EXPECT_TRUE(test->m_Panel->activeSelf());
  test->TogglePanel();
  EXPECT_FALSE(test->m_Panel->activeSelf());
}

// The panels bind their own buttons: each one, tapped through the UI, reaches its operation.
TEST_F(HouseAdPanels, EveryPanelButtonReachesItsOperationThroughTheUi) {
  BuildServices();
  ScriptedInput& input = ScriptedInput::Install();
  // Runs frames after the tap, so the button's operation has finished by the time a check follows.
  auto tap = [&](GameObject* go) {
    input.Tap(go->GetComponent<Button>()->ScreenCenter());
    Frames(3);
  };
  ASSERT_TRUE(RunUntil([&] { return facade->IsLoadedFullAds() && facade->IsLoadedFloatAds(); }));
  UIFloatAds* floatPanel = BuildFloatPanel();
  // The panel gets its store URL when its video starts, so the tap below needs an ad that is
  // already playing.
  ASSERT_TRUE(floatPanel->IsLoadedVideo);
  // The float panel's content is itself the button: a tap anywhere on it opens the store.
  tap(floatPanel->m_Content.get());
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/float"});

  TestAds* test = FindObjectOfType<TestAds>();
  // The test panel starts closed, and its buttons can be tapped only while it is shown.
  test->m_Panel->SetActive(true);
  tap(Child(test->m_Panel.get(), "ShowFullAds"));
  UIFullAds* panel = facade->FullAds();
  EXPECT_TRUE(panel->m_Content->activeSelf());
  test->m_Panel->SetActive(false);  // out of the way of the full ad's own buttons

  // The float ad's link is still in the list and would spoil the exact comparison below.
  opened.clear();
  // A tap on the video picture leads to the store, just as the install button does in the test
  // further up.
  tap(Child(panel->m_Content.get(), "Video"));
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/full"});
  // Waits a little beyond the moment the close button is due, so that frame rounding cannot hide
  // it.
  RunGameSeconds(UIFullAds::kCloseButtonSeconds + 0.1);
  ASSERT_TRUE(panel->m_ButtonClose->activeSelf());
  tap(panel->m_ButtonClose.get());
  EXPECT_FALSE(panel->m_Content->activeSelf());
  EXPECT_FALSE(full->IsPlayingVideo);

  RunGameSeconds(16);  // past the capping time, so each request fetches
  test->m_Panel->SetActive(true);
  // Drops the fetch lines from the first load, so the two checks below can match only what the
  // taps caused.
  log.Clear();
  tap(Child(test->m_Panel.get(), "ChangeAds"));
  EXPECT_TRUE(log.Contains("Start fetching " + server.Url("/float.xml")));
  tap(Child(test->m_Panel.get(), "LoadFullAds"));
  EXPECT_TRUE(log.Contains("Start fetching " + server.Url("/full.xml")));
}

TEST_F(HouseAdPanels, F2TogglesTheTestPanelOnlyWithTheDeveloperKeys) {
  ScriptedInput& input = ScriptedInput::Install();
  BuildServices();
  TestAds* test = FindObjectOfType<TestAds>();
  ASSERT_NE(test, nullptr);
  input.KeyPress(KeyCode::F2);
  Frames(3);
  // The same key press has no effect while the switch is off.
  EXPECT_FALSE(test->m_Panel->activeSelf());
  Application::developerKeys = true;
  input.KeyPress(KeyCode::F2);
  Frames(3);
  // The switch is a static shared by the whole program, so it is put back before the check and
  // later tests find it off.
  Application::developerKeys = false;
  EXPECT_TRUE(test->m_Panel->activeSelf());
}

TEST_F(HouseAdPanels, TheTestPanelOpensAtStartWhenTheSettingSaysSo) {
  // Set before the build, since the panel decides at its start whether to open.
  Settings::Set("houseAds.openTestPanel", true);
  BuildServices();
  EXPECT_TRUE(FindObjectOfType<TestAds>()->m_Panel->activeSelf());
}

TEST_F(HouseAdPanels, PanelsWithoutAFacadeSayWhyAndStayQuiet) {
  UIFloatAds* panel = BuildFloatPanel();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "UIFloatAds made without OrlekGames"));
  RunGameSeconds(6);
  EXPECT_FALSE(panel->m_Content->activeSelf());
  // No retry may stay scheduled: without a facade there will never be an ad to find.
  EXPECT_FALSE(panel->IsInvoking("PlayVideoAds"));
}

// A fresh machine, no settings: the default documents and the game's own clip are made in the cache
// folder (here the test's one folder), and both house ads load and play from them without any network.
TEST_F(HouseAdPanels, TheDefaultsWorkOfflineOnAFreshMachine) {
  // Drops the document URLs that SetUp stored, so the defaults apply. The server keeps running and
  // serves as a witness that nobody asks it.
  Settings::Reset();
  BuildServices();
  EXPECT_TRUE(fs::exists(data / "house-ads/full-ads.xml"));
  EXPECT_TRUE(fs::exists(data / "house-ads/float-ads.xml"));
  EXPECT_EQ(facade->m_FullAdsURL, WebRequest::FileUrl(data / "house-ads/full-ads.xml"));
  ASSERT_TRUE(RunUntil([&] { return facade->IsLoadedFullAds() && facade->IsLoadedFloatAds(); }));
  // The clip is made on a worker and is there, whole, by the time the ads have loaded it.
  EXPECT_TRUE(fs::exists(data / "house-ads/bellstrike-promo.mp4"));
  // The temporary name used while the clip is being written must be gone once the finished file is
  // there.
  EXPECT_FALSE(fs::exists(data / "house-ads/bellstrike-promo.mp4.part.mp4"));
  EXPECT_EQ(facade->GetFullAdsAppCrossData()->adTitle, "Bell Rush");
  EXPECT_EQ(facade->GetFloatAdsAppCrossData()->adTitle, "Hammer Time");
  EXPECT_EQ(facade->GetFullAdsAppCrossData()->store_url, Settings::GetString("houseAds.promoStoreUrl"));
  // Both ads play the one clip where it was made: no copy per ad.
  EXPECT_FALSE(fs::exists(data / "Bell Rush.mp4"));
  EXPECT_FALSE(fs::exists(data / "Hammer Time.mp4"));
  // The address points into the folder where the clip was made, which together with the two
  // missing copies shows that it is played in place.
  EXPECT_EQ(facade->GetFullAdsAppCrossData()->ads_url, WebRequest::FileUrl(data / "house-ads/bellstrike-promo.mp4"));
  EXPECT_TRUE(server.Requests().empty());

  facade->ShowFullAds();
  const uint64_t version = HouseAdsPrefab::FullTexture()->version;
  WatchGameSeconds(HouseAdsPrefab::FullTexture(), 1);
  // More than five new pictures within a second, so the video is really running and not just
  // showing its first frame.
  EXPECT_GT(HouseAdsPrefab::FullTexture()->version, version + 5);
  // The clip's sky at the top is the first theme's blue.
  auto sky = HouseAdsPrefab::FullTexture()->Pixel(HouseAdsPrefab::kFullTextureWidth / 2, 2);
  // Index 0 is red and 2 is blue. The pixel is taken from the middle column, close to the top
  // edge.
  EXPECT_GT(sky[2], sky[0]);
}

}  // namespace

namespace {

// The game's own scenes: the services of the menu and a level's HUD, whose start screen carries the
// float panel; starting the run hides the start screen and with it the float ad.
TEST_F(HouseAdPanels, TheHudStartScreenCarriesTheFloatAd) {
  // These statics outlive a single test, so they are cleared to let the scene create its own
  // instances.
  PlayerPrefs::Use(nullptr);
  EventManager::m_Instance = nullptr;
  GameEssentials::instance = nullptr;
  SavedData::instance = nullptr;
  SoundHapticManager::instance = nullptr;
  InGame* hud = nullptr;
  // The scene is built inside the load, and the HUD pointer is handed out through the capture. It
  // is valid only after LoadSceneNow below.
  world.SetBuildList({{"Menu", [&] {
                         ServicesPrefab::BuildAll();
                         hud = HudPrefab::Build();
                       }}});
  world.LoadSceneNow(0);
  // The scene made the services here, so the facade is looked up instead of built.
  facade = OrlekGames::Agent();
  ASSERT_NE(facade, nullptr);
  UIFloatAds* panel = facade->FloatAds();
  ASSERT_NE(panel, nullptr);
  // This parentage is what ties the ad to the start screen: hiding the screen deactivates the
  // panel beneath it.
  EXPECT_TRUE(panel->transform()->IsChildOf(hud->tapStartPanel->transform()));
  ASSERT_TRUE(RunUntil([&] { return panel->IsLoadedVideo; }, 600));
  EXPECT_TRUE(facade->m_OrlekFloatAds->IsPlayingVideo);
  // Only the start screen is hidden, as when a run begins; neither the panel nor the player is
  // told directly.
  hud->tapStartPanel->SetActive(false);
  EXPECT_FALSE(facade->m_OrlekFloatAds->IsPlayingVideo);
  // The log line is written at once, so there is no need to wait for the request to reach the
  // server.
  EXPECT_TRUE(log.Contains("Track event COMPLETE: " + server.Url("/complete")));
}

}  // namespace
