/*
 * Drives the house-ad player end to end over a loopback server: document fetched and read, clip
 * downloaded and cached, then played into a texture with tracking events sent. The tests create a
 * player, choose what the server answers, step frames until a condition holds, and check flags,
 * files, log lines and request counts. Routes and limits have to be in place before RequestVideo.
 * After a successful load another request is ignored until the capping time has run out, so tests
 * that load twice either run past it or set it to zero.
 */
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/net/WebRequest.h"
#include "engine/render/RenderTexture.h"
#include "engine/video/VideoPlayer.h"
#include "game/ads/house/OrlekVideoAds.h"
#include "tests/engine/video/HostileVideos.h"
#include "tests/game/ads/house/HouseAdsFixture.h"

using namespace engine;
using namespace Orlek;
namespace fs = std::filesystem;

namespace {

// Calls UpdateAds every frame, as the facade does.
class Driver : public Behaviour {
 public:
  // Null until Make assigns it, which happens after AddComponent has returned, hence the check in
  // Update.
  Ref<OrlekVideoAds> ads;
  void Update() override {
    if (ads) ads->UpdateAds();
  }
};

// Adds a log capture, a render texture and the current player to the server, clip and data folder
// of the base fixture. The capture is a member, so it already listens when a test creates its
// player.
class HouseAdPlayer : public house_test::HouseAdsFixture {
 public:
  // Builds a player with its driver but requests nothing, so a test can still adjust limits or
  // routes before RequestVideo. The texture is handed over before Init. Calling it again only
  // moves `ads` to the newer player; the earlier object stays in the world unless the test
  // destroys it.
  OrlekVideoAds* Make(const std::string& url) {
    GameObject* go = GameObject::Create("Ads");
    ads = go->AddComponent<OrlekVideoAds>();
    go->AddComponent<Driver>()->ads = ads;
    ads->m_RenderTexture = texture;
    ads->Init(url);
    return ads;
  }
  // Serves `doc` and takes the player to Ready.
  void LoadReady(const std::string& doc) {
    server.Set("/doc.xml", 200, doc);
    Make(server.Url("/doc.xml"));
    ads->RequestVideo();
    // ASSERT macros need a function returning void, and a failure here leaves only this helper,
    // not the test that called it.
    ASSERT_TRUE(RunUntil([&] { return ads->IsVideoLoaded; })) << "never loaded";
  }
  std::vector<std::string> FilesIn(const std::string& folder) const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted to let tests compare whole
    // lists.
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string ReadFile(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Text positions of the messages in the log, in order; -1 where one is missing.
  std::vector<long> Positions(const std::vector<std::string>& texts) const {
    std::vector<LogLine> lines = log.lines();
    std::vector<long> at;
    for (const std::string& t : texts) {
      // Matches the start of a line, not any part of it, and takes the first such line. A text
      // that occurs twice is therefore placed at its earliest occurrence.
      auto it =
          std::find_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text.find(t) == 0; });
      at.push_back(it == lines.end() ? -1 : static_cast<long>(it - lines.begin()));
    }
    return at;
  }

  LogCapture log;
  OrlekVideoAds* ads = nullptr;
  std::shared_ptr<RenderTexture> texture = std::make_shared<RenderTexture>(32, 24);
};

TEST_F(HouseAdPlayer, FetchesReadsDownloadsCachesAndPlaysIntoItsTexture) {
  server.Set("/doc.xml", 200, Document("Bell Rush"));
  Make(server.Url("/doc.xml"));
  EXPECT_FALSE(ads->IsConfigLoaded);
  ads->RequestVideo();
  ASSERT_TRUE(RunUntil([&] { return ads->IsConfigLoaded; }));
  EXPECT_FALSE(ads->IsVideoLoaded);  // downloading
  ASSERT_NE(ads->m_AppCrossData, nullptr);
  EXPECT_EQ(ads->m_AppCrossData->adTitle, "Bell Rush");
  EXPECT_EQ(ads->m_AppCrossData->ads_url, server.Url("/clip.mp4"));
  EXPECT_EQ(ads->m_AppCrossData->store_url, "https://example.com/store");

  ASSERT_TRUE(RunUntil([&] { return ads->IsVideoLoaded; }));
  const std::string cache = data / "Bell Rush.mp4";
  EXPECT_EQ(ads->GetVideoPath(), cache);
  EXPECT_EQ(ReadFile(cache), clip);
  EXPECT_GT(ads->m_CappingTime, 13.0f);  // 15 s from the download, of which about 1 s has passed
  EXPECT_LE(ads->m_CappingTime, 15.0f);
  ASSERT_TRUE(ads->m_VideoPlayer);
  EXPECT_TRUE(ads->m_VideoPlayer->isPlaying());  // runs whether or not a panel shows it
  EXPECT_EQ(ads->m_VideoPlayer->transform()->parent(), ads->transform());
  EXPECT_EQ(ads->m_VideoPlayer->gameObject()->name, "VideoPlayer");
  // The player has been running since the load, so the texture has been drawn to already. The next
  // half second is 30 game frames, about five frames of the 10 fps clip, and must raise the
  // version further.
  const uint64_t version = texture->version;
  EXPECT_GT(version, 0u);
  RunGameSeconds(0.5);
  EXPECT_GT(texture->version, version);

  // The "Video Downloaded to" message shows the path with backslashes, while the type 2 message
  // keeps it as it is.
  std::string shownPath = cache;
  std::replace(shownPath.begin(), shownPath.end(), '/', '\\');
  std::vector<long> at = Positions({"Start fetching " + server.Url("/doc.xml"), "Fetching done",
                                    "Start load video type 1 url: \n" + server.Url("/clip.mp4"),
                                    "Load video success type 1 url: \n" + server.Url("/clip.mp4"),
                                    "Video Downloaded to: " + shownPath,
                                    "Start load video type 2 url: \n" + cache, "Load video type 2 success"});
  // Needed beside the order check: positions such as -1, 3, 5 are sorted too, though the first
  // message is missing.
  for (long p : at) EXPECT_GE(p, 0);
  EXPECT_TRUE(std::is_sorted(at.begin(), at.end()));
}

TEST_F(HouseAdPlayer, TracksStartAnImpressionOnceAt3SecondsAndComplete) {
  LoadReady(Document());
  ads->PlayVideoAds();
  EXPECT_TRUE(ads->IsPlayingVideo);
  EXPECT_TRUE(log.Contains("Play video"));
  EXPECT_TRUE(log.Contains("Track event START: " + server.Url("/start")));
  // 2.9 s is 174 frames and the 0.2 s after it 12 more, so the 3 s mark at frame 180 falls between
  // the two checks. The clip itself lasts only one second, so the time counted is that of the
  // showing, not of one pass through the clip.
  RunGameSeconds(2.9);
  EXPECT_EQ(server.CountOf("/impression"), 0u);
  RunGameSeconds(0.2);
  // The request travels in real time, which Frame grants at a millisecond or more each; 2000
  // frames thus allow at least two seconds for it to arrive.
  ASSERT_TRUE(RunUntil([&] { return server.CountOf("/impression") == 1; }, 2000));
  // Long enough for a second impression to show up if the 3 s count started over within one
  // showing.
  RunGameSeconds(3);
  EXPECT_EQ(server.CountOf("/impression"), 1u);
  ads->StopVideoAds();
  EXPECT_FALSE(ads->IsPlayingVideo);
  EXPECT_FALSE(ads->m_VideoPlayer->isPlaying());
  ASSERT_TRUE(RunUntil([&] { return server.CountOf("/complete") == 1; }, 2000));
  EXPECT_EQ(server.CountOf("/start"), 1u);
}

TEST_F(HouseAdPlayer, AShowingStoppedAt2Point9SecondsSendsNoImpression) {
  LoadReady(Document());
  ads->PlayVideoAds();
  RunGameSeconds(2.9);
  ads->StopVideoAds();
  // Waiting for "complete" shows that requests do get through. The further second takes the time
  // since the start past 3 s, so a count that kept running after the stop would have sent its
  // impression by then.
  ASSERT_TRUE(RunUntil([&] { return server.CountOf("/complete") == 1; }, 2000));
  RunGameSeconds(1);
  EXPECT_EQ(server.CountOf("/start"), 1u);
  EXPECT_EQ(server.CountOf("/impression"), 0u);
  // A new showing counts its own 3 s.
  ads->PlayVideoAds();
  RunGameSeconds(3.1);
  EXPECT_TRUE(RunUntil([&] { return server.CountOf("/impression") == 1; }, 2000));
}

TEST_F(HouseAdPlayer, RequestsWithin15SecondsOfADownloadAreIgnored) {
  LoadReady(Document());
  const size_t fetches = server.CountOf("/doc.xml");
  RunGameSeconds(9);  // about 10 s after the download
  ads->RequestVideo();
  // Gives a request that was wrongly let through time to reach the server before the fetches are
  // counted.
  RunGameSeconds(1);
  EXPECT_EQ(server.CountOf("/doc.xml"), fetches);
  EXPECT_TRUE(ads->IsVideoLoaded);

  RunGameSeconds(6);  // past 15 s: the request goes through, and the ad is downloaded again
  ads->RequestVideo();
  // The earlier video stays loaded until the new download starts, so the fall of this flag marks
  // that the second document has been read. IsConfigLoaded holds throughout.
  ASSERT_TRUE(RunUntil([&] { return !ads->IsVideoLoaded; }));
  EXPECT_EQ(server.CountOf("/doc.xml"), fetches + 1);
  EXPECT_TRUE(ads->IsConfigLoaded);
  ASSERT_TRUE(RunUntil([&] { return ads->IsVideoLoaded; }));
  EXPECT_EQ(server.CountOf("/clip.mp4"), 2u);
}

TEST_F(HouseAdPlayer, AFailedDocumentRequestLogsOnceAndEndsSoALaterOneCanSucceed) {
  struct Case {
    const char* name;
    // Runs after Make, because some cases tighten the limits of the player just created.
    std::function<void(HouseAdPlayer&)> arrange;
  };
  const Case cases[] = {
      {"not found", [](HouseAdPlayer& t) { t.server.Set("/doc.xml", 404, "gone"); }},
      {"too slow",
       [](HouseAdPlayer& t) {
         t.server.Set("/doc.xml", house_test::LoopbackRoute::Answer(200, t.Document()).Delay(3000));
         t.ads->documentLimits.timeoutMs = 150;
       }},
      {"too large",
       [](HouseAdPlayer& t) {
         // The 70000 spaces alone exceed the 65536 byte limit. Trailing blanks leave the document
         // well formed, so its size is the only reason to refuse it.
         t.server.Set("/doc.xml", 200, t.Document() + std::string(70000, ' '));
         t.ads->documentLimits.maxBodyBytes = 65536;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    Make(server.Url("/doc.xml"));
    c.arrange(*this);
    ads->RequestVideo();
    ASSERT_TRUE(RunUntil([&] { return log.Contains("House ad document request failed"); }));
    // A retry or a repeated message would turn up in this second and spoil the count of one.
    RunGameSeconds(1);
    EXPECT_EQ(log.Count("House ad document request failed"), 1u);
    EXPECT_FALSE(ads->IsConfigLoaded);
    EXPECT_EQ(ads->m_AppCrossData, nullptr);

    server.Set("/doc.xml", 200, Document());
    // Takes the default limits from a fresh instance. The same player then succeeds at once, which
    // shows that a failed document request neither leaves it busy nor starts the capping time.
    ads->documentLimits = OrlekVideoAds().documentLimits;
    ads->RequestVideo();
    EXPECT_TRUE(RunUntil([&] { return ads->IsVideoLoaded; }));
  }
}

TEST_F(HouseAdPlayer, UnreadableIncompleteOrHostileDocumentsChangeNothing) {
  LoadReady(Document("Bell Rush"));
  // Taken once, before the loop, so each refused document is measured against the same first load:
  // data, parsed document and files on disk must all stay as they were.
  const auto data0 = ads->m_AppCrossData;
  const auto doc0 = ads->m_VideoAdServing;
  const std::vector<std::string> files0 = FilesIn(data.path());

  struct Case {
    const char* name;
    std::string doc;
    const char* logged;
  };
  // This document and the next each lack one required part, the click-through or the media file.
  // Neither has tracking, but that is no ground for refusal, since a document without it loads in
  // a later test.
  const std::string noClick =
      "<VideoAdServingTemplate><Ad><InLine><AdTitle>X</AdTitle><Video><MediaFiles><MediaFile><URL>" +
      server.Url("/clip.mp4") +
      "</URL></MediaFile></MediaFiles></Video></InLine></Ad></VideoAdServingTemplate>";
  const std::string noMedia =
      "<VideoAdServingTemplate><Ad><InLine><AdTitle>X</AdTitle><Video><VideoClicks><ClickThrough><URL>"
      "https://example.com</URL></ClickThrough></VideoClicks></Video></InLine></Ad></VideoAdServingTemplate>";
  const Case cases[] = {
      {"malformed", "<VideoAdServingTemplate><Ad>", "House ad document unreadable"},
      {"later VAST root", "<VAST version=\"2.0\"><Ad/></VAST>", "House ad document unreadable"},
      {"letters in AdID",
       "<VideoAdServingTemplate><Ad><InLine><Video><AdID>abc</AdID></Video></InLine></Ad>"
       "</VideoAdServingTemplate>",
       "House ad document unreadable"},
      {"no click-through", noClick, "House ad document unusable"},
      {"no media file", noMedia, "House ad document unusable"},
      {"no ad", "<VideoAdServingTemplate/>", "House ad document unusable"},
      {"local media", Document("Evil", "file:///etc/passwd"), "media URL is not http or https"},
      {"other scheme", Document("Evil", "ftp://127.0.0.1/clip.mp4"), "media URL is not http or https"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.Set("/doc.xml", 200, c.doc);
    ads->m_CappingTime = 0;  // past the capping time
    ads->RequestVideo();
    ASSERT_TRUE(RunUntil([&] { return log.Contains(c.logged); }));
    RunGameSeconds(0.5);
    EXPECT_EQ(ads->m_AppCrossData, data0);
    EXPECT_EQ(ads->m_VideoAdServing, doc0);
    EXPECT_TRUE(ads->IsConfigLoaded);
    EXPECT_TRUE(ads->IsVideoLoaded);
    EXPECT_EQ(FilesIn(data.path()), files0);
    // Several cases wait for the same text. Without clearing, RunUntil would return at once on the
    // line left by the case before, and the checks would run too early.
    log.Clear();
  }
}

TEST_F(HouseAdPlayer, TitlesNeverLeadOutOfTheDataFolder) {
  const std::string titles[] = {"../../escape", "a/b\\c", "..", "/etc/cron.d/x", "", "  ", "Caf\xc3\xa9 ads"};
  for (const std::string& title : titles) {
    SCOPED_TRACE(title);
    const std::string name = OrlekVideoAds::SafeFileName(title);
    // Empty and blank titles must give a usable name as well.
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(name.find_first_of("/\\."), std::string::npos);
    EXPECT_EQ(OrlekVideoAds::SafeFileName(title), name);  // equal titles, equal names
    EXPECT_EQ(fs::path(OrlekVideoAds::CachePath(title)).parent_path(), fs::path(data.path()));
  }
  LoadReady(Document("../../escape"));
  // Each dot and slash becomes an underscore, so the six characters of "../../" give the six
  // underscores before "escape".
  EXPECT_EQ(FilesIn(data.path()), std::vector<std::string>{"______escape.mp4"});
  // Two levels above the data folder is where the title would lead if it were joined to the path
  // unchanged.
  EXPECT_FALSE(fs::exists(fs::path(data.path()).parent_path().parent_path() / "escape.mp4"));
}

TEST_F(HouseAdPlayer, TwoDocumentsWithTheSameTitleShareOneCacheFile) {
  LoadReady(Document("Same"));
  server.Set("/other.mp4", 200, clip + "x");  // a different file under the same title
  server.Set("/doc.xml", 200, Document("Same", server.Url("/other.mp4")));
  ads->m_CappingTime = 0;
  ads->RequestVideo();
  // Waits for the file's content, not for IsVideoLoaded, which is still true from the first load.
  // The extra byte in the second clip is what tells the two apart.
  ASSERT_TRUE(RunUntil(
      [&] { return server.CountOf("/other.mp4") == 1 && ReadFile(data / "Same.mp4") == clip + "x"; }));
  EXPECT_EQ(FilesIn(data.path()), std::vector<std::string>{"Same.mp4"});
}

TEST_F(HouseAdPlayer, AFailedVideoDownloadLogsAndEndsSoALaterRequestRetries) {
  // No route exists for this clip yet, so the document is read but its download fails. Adding the
  // route later lets the same player succeed.
  server.Set("/doc.xml", 200, Document("Bell Rush", server.Url("/late.mp4")));
  Make(server.Url("/doc.xml"));
  ads->RequestVideo();
  ASSERT_TRUE(
      RunUntil([&] { return log.Contains("Load video failed type 1 url: \n" + server.Url("/late.mp4")); }));
  RunGameSeconds(1);
  EXPECT_EQ(log.Count("Load video failed type 1"), 1u);
  EXPECT_TRUE(ads->IsConfigLoaded);
  EXPECT_FALSE(ads->IsVideoLoaded);
  EXPECT_LE(ads->m_CappingTime, 0.0f);  // no download happened, so nothing is capped

  server.Set("/late.mp4", 200, clip);
  ads->RequestVideo();
  EXPECT_TRUE(RunUntil([&] { return ads->IsVideoLoaded; }));
}

// Whether any UDP socket of this network namespace is bound to `port`.
bool UdpPortBound(int port) {
  char hex[8];
  // The kernel tables write a local address as hex digits, a colon and the port in four upper-case
  // hex digits; 5004 is sought as ":138C ". With the closing zero that takes seven of the eight
  // bytes.
  std::snprintf(hex, sizeof hex, ":%04X ", port);
  for (const char* table : {"/proc/self/net/udp", "/proc/self/net/udp6"}) {
    std::ifstream in(table);
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      std::string slot, local;
      // Only the slot and the local address are read, so a remote port cannot match. Reading by
      // fields drops the blank after the port, which is why one is added back before the search.
      fields >> slot >> local;
      if ((local + " ").find(hex) != std::string::npos) return true;
    }
  }
  return false;
}

// What a hostile server once made of the game by serving these as the video: a freeze, a stall
// with UDP ports bound, gigabytes of memory, a misleading message. Each is now one clear warning,
// no request but the two configured, no socket, and the ad simply not loaded.
TEST_F(HouseAdPlayer, HostileVideoBodiesAreOneWarningAndNothingElse) {
  for (const auto& hostile : engine::test::HostileVideoBodies(server.Url(""))) {
    SCOPED_TRACE(hostile.name);
    // A capture for each body starts its counts at nothing, and clearing the requests lets the
    // list below be compared exactly, order included.
    LogCapture caught;
    server.ClearRequests();
    server.Set("/doc.xml", 200, Document("Bell Rush", server.Url("/video.mp4")));
    server.Set("/video.mp4", 200, hostile.body);
    Make(server.Url("/doc.xml"));
    ads->RequestVideo();
    // 600 frames are 10 s of game time, a tighter bound than the usual 30 s, so a body that stalls
    // the player fails here.
    ASSERT_TRUE(RunUntil([&] { return caught.Contains("Load video failed type 2"); }, 600));
    RunGameSeconds(0.5);
    EXPECT_FALSE(ads->IsVideoLoaded);
    EXPECT_EQ(caught.Count("VideoPlayer could not prepare"), 1u);
    EXPECT_TRUE(caught.Contains(LogLevel::Warning, "VideoPlayer could not prepare " + ads->GetVideoPath() + ": " +
                                                       hostile.refusal));
    EXPECT_EQ(server.Requests(), (std::vector<std::string>{"/doc.xml", "/video.mp4"}));
    EXPECT_FALSE(UdpPortBound(5004));
    EXPECT_FALSE(UdpPortBound(5005));
    // Removes this player before the next body is served, so that it cannot add lines or requests
    // to the next round.
    engine::Destroy(ads->gameObject());
    Frame();
  }
}

TEST_F(HouseAdPlayer, AVideoThatCannotBeSavedLeavesTheAdNotLoaded) {
  // The download itself succeeds and only the saving fails, which is why the failure is logged as
  // type 2 and the configuration stays loaded.
  fs::create_directory(data / "Bell Rush.mp4");  // a folder where the cache file would go
  server.Set("/doc.xml", 200, Document("Bell Rush"));
  Make(server.Url("/doc.xml"));
  ads->RequestVideo();
  ASSERT_TRUE(RunUntil([&] { return log.Contains("Load video failed type 2"); }));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Error while saving Video File: "));
  EXPECT_TRUE(ads->IsConfigLoaded);
  EXPECT_FALSE(ads->IsVideoLoaded);
  EXPECT_FALSE(fs::exists(data / "Bell Rush.mp4.part"));
}

TEST_F(HouseAdPlayer, OnASmallDiskTheVideoIsNotCachedAndNotFetchedAgain) {
  // A real 64 KiB disk over the data folder: the video would leave no room for progress.
  if (::mount("tmpfs", data.path().c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
  // The destructor also runs when an ASSERT ends the test early, so the mount does not outlive it.
  // MNT_DETACH takes the mount away even if a file on it is still open.
  struct Unmount {
    std::string at;
    ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
  } unmount{data.path()};
  server.Set("/doc.xml", 200, Document("Bell Rush"));
  Make(server.Url("/doc.xml"));
  ads->RequestVideo();
  ASSERT_TRUE(RunUntil([&] { return log.Contains(LogLevel::Warning, "Video not cached: the disk has"); }));
  // Goes past the capping time, so the cap cannot be what holds back the second request. The count
  // of one below then shows that the player itself declines to fetch this video again.
  RunGameSeconds(OrlekVideoAds::kCappingSeconds + 1);
  ads->RequestVideo();
  RunGameSeconds(2);
  EXPECT_EQ(log.Count("Start load video type 1"), 1u);
  EXPECT_FALSE(ads->IsVideoLoaded);
  EXPECT_FALSE(fs::exists(data / "Bell Rush.mp4.part"));
  EXPECT_TRUE(fs::is_empty(data.path()));
}

TEST_F(HouseAdPlayer, TheCacheBudgetCountsTheOtherCachedVideos) {
  std::string why;
  EXPECT_TRUE(OrlekVideoAds::CacheHasRoomFor(data / "a.mp4", 1000, why)) << why;
  {
    std::ofstream big(data / "old.mp4", std::ios::binary);
    // One byte written at budget minus 500 makes a file of budget minus 499 bytes. Another 1000
    // would end 501 bytes over, whereas writing over old.mp4 leaves its present size out of the
    // sum.
    big.seekp(static_cast<std::streamoff>(OrlekVideoAds::kCacheBudgetBytes - 500));
    big.put('x');  // sparse: costs no real space
  }
  EXPECT_FALSE(OrlekVideoAds::CacheHasRoomFor(data / "a.mp4", 1000, why));
  EXPECT_NE(why.find("video cache would grow past 64 MiB"), std::string::npos) << why;
  // Replacing the big one itself is within the budget.
  EXPECT_TRUE(OrlekVideoAds::CacheHasRoomFor(data / "old.mp4", 1000, why)) << why;
}

TEST_F(HouseAdPlayer, OnlyWebUrlsAreTrackedOrOpened) {
  std::string doc = Document("Bell Rush", "", "javascript:alert(1)");
  const std::string start = server.Url("/start");
  // Swaps only the start link, so the complete link still works and can be checked at the end.
  doc.replace(doc.find(start), start.size(), "file:///etc/passwd");
  LoadReady(doc);
  // A store link of another scheme is emptied and the ad still loads, unlike a media link of
  // another scheme, which makes the document unusable.
  EXPECT_EQ(ads->m_AppCrossData->store_url, "");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "store URL ignored"));
  ads->PlayVideoAds();
  EXPECT_TRUE(log.Contains("Track event START: file:///etc/passwd"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "tracking URL refused"));
  ads->StopVideoAds();
  EXPECT_TRUE(RunUntil([&] { return server.CountOf("/complete") == 1; }, 2000));
}

TEST_F(HouseAdPlayer, ADocumentWithoutTrackingLogsEmptyLinksAndSendsNothing) {
  LoadReady(Document("Bell Rush", "", "https://example.com/store", false));
  // Forgets the document and clip requests made while loading, so that whatever is left would be a
  // tracking request.
  server.ClearRequests();
  ads->PlayVideoAds();
  // Longer than 3 s, so the impression comes due and logs its empty link.
  RunGameSeconds(3.5);
  ads->StopVideoAds();
  RunGameSeconds(0.5);
  // Whole lines are compared, because Contains would also accept a line where a link follows the
  // colon.
  std::vector<LogLine> lines = log.lines();
  for (const char* exact : {"Track event START: ", "Track event IMPRESSION: ", "Track event COMPLETE: "})
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text == exact; }))
        << exact;
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(HouseAdPlayer, WithoutADocumentTrackingLinksAreEmptyAndStopStillTracksComplete) {
  Make(server.Url("/doc.xml"));
  for (TRACKING_TYPE t : {TRACKING_TYPE::START, TRACKING_TYPE::COMPLETE, TRACKING_TYPE::IMPRESSION})
    EXPECT_EQ(ads->GetTrackingURL(t), "");
  ads->StopVideoAds();  // never played: "complete" is still tracked
  EXPECT_TRUE(log.Contains("Track event COMPLETE: "));
}

// A local clip plays where it lies: no second copy in the cache, and it still plays and tracks.
TEST_F(HouseAdPlayer, ALocalDocumentMayNameALocalVideoWhichPlaysInPlace) {
  // Lies outside the data folder, so a copy made there would be noticed. The blanks and the
  // percent sign must survive the way into a file URL and back to a path.
  const std::string clipPath = clipFolder / "clip with spaces%.mp4";
  std::ofstream(clipPath, std::ios::binary) << clip;
  const std::string docPath = clipFolder / "local.xml";
  // A file URL is accepted for the media here because the document is local too; the same kind of
  // link in a document served over HTTP is refused.
  std::ofstream(docPath) << Document("Local Ad", WebRequest::FileUrl(clipPath));
  Make(WebRequest::FileUrl(docPath));
  ads->RequestVideo();
  ASSERT_TRUE(RunUntil([&] { return ads->IsVideoLoaded; }));
  EXPECT_EQ(ads->GetVideoPath(), clipPath);
  EXPECT_FALSE(fs::exists(data / "Local Ad.mp4"));
  EXPECT_EQ(ReadFile(clipPath), clip);
  EXPECT_TRUE(ads->m_VideoPlayer->isPlaying());
  EXPECT_GT(ads->m_CappingTime, 13.0f);  // capped as a download would be
}

TEST_F(HouseAdPlayer, DeleteFileRemovesOrReports) {
  const std::string path = data / "old.mp4";
  std::ofstream(path) << "x";
  Make(server.Url("/doc.xml"));
  ads->DeleteFile(path);
  EXPECT_FALSE(fs::exists(path));
  // The file is already gone, so this call takes the reporting path instead of removing anything.
  ads->DeleteFile(path);
  EXPECT_TRUE(log.Contains("no file exists: \n" + path));
}

TEST(OrlekAdEvents, ListenersAreAddedOnceAndRemovedOnlyWhenPresent) {
  // This test does without the fixture, so it needs a world of its own for its game objects.
  World world;
  struct Counter : Behaviour {
    int calls = 0;
    void Count() { ++calls; }
  };
  auto* counter = GameObject::Create("Counter")->AddComponent<Counter>();
  Listener listener(counter, &Counter::Count);
  // The event is static and shared by all players, so listeners left by earlier tests are dropped
  // first.
  OrlekVideoAds::onAdCloseEvent.Clear();
  OrlekVideoAds::onAdCloseEvent.Add(listener);
  OrlekVideoAds::onAdCloseEvent.Add(listener);
  auto* ads = GameObject::Create("Ads")->AddComponent<OrlekVideoAds>();
  ads->OnCloseCallback();
  // One call despite two Adds: the second, equal listener was not taken. After the removal the
  // count stays at 1, and the second Remove does nothing.
  EXPECT_EQ(counter->calls, 1);
  OrlekVideoAds::onAdCloseEvent.Remove(listener);
  OrlekVideoAds::onAdCloseEvent.Remove(listener);
  ads->OnCloseCallback();
  ads->OnOpennedCallback();  // nobody listens: nothing happens
  EXPECT_EQ(counter->calls, 1);
  EXPECT_EQ(OrlekVideoAds::onAdCloseEvent.size(), 0u);
}

}  // namespace
