#pragma once
// A world for the house-ad tests: a fresh data folder, a loopback HTTP server that serves documents,
// the test clip and the tracking targets, and frame helpers that give the loopback transfers a
// moment of real time on every frame (they stand in for WorldFixture's, which take none).
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Objects.h"
#include "engine/render/RenderTexture.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/Settings.h"
#include "game/ads/house/ConfigReader.h"
#include "game/ads/house/OrlekGames.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/engine/video/TestClip.h"
#include "tests/support/WorldFixture.h"

namespace house_test {

using LoopbackRoute = engine::test::LoopbackServer::Route;

class HouseAdsFixture : public WorldFixture {
 public:
  void SetUp() override {
    Orlek::OrlekGames::instance = nullptr;
    Orlek::ConfigReader::lastConfig = nullptr;
    previousDataPath_ = engine::Application::persistentDataPath();
    engine::Application::SetDataPath(data.path());
    const std::string clipPath = clipFolder / "clip.mp4";
    ASSERT_TRUE(engine::test::TestClip::Write(clipPath, kClipFrames, kClipFps));
    std::ifstream in(clipPath, std::ios::binary);
    clip = std::string(std::istreambuf_iterator<char>(in), {});
    server.Set("/clip.mp4", 200, clip);
    for (const char* path : {"/start", "/complete", "/impression"}) server.Set(path, 200, "ok");
  }
  void TearDown() override {
    engine::Application::SetDataPath(previousDataPath_);
    Orlek::OrlekGames::instance = nullptr;
  }

  // One 1/60 s frame, then a millisecond of real time for the loopback server.
  void Frame() {
    world.Frame(1.0 / 60.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void RunGameSeconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
  // Frames while `texture` is read after each, as a screen drawing it does (frames are made when read).
  void WatchGameSeconds(const std::shared_ptr<engine::RenderTexture>& texture, double seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) {
      Frame();
      texture->Resolve();
    }
  }
  // Frames until `done` holds; false when 30 s of game time (and some real time) pass first.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 1800) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }

  // A usable document: the loopback clip, tracking of start and complete, an impression.
  std::string Document(const std::string& title = "Bell Rush", const std::string& media = "",
                       const std::string& store = "https://example.com/store", bool tracking = true) const {
    std::string doc = "<VideoAdServingTemplate><Ad id=\"1\"><InLine><AdTitle>" + title + "</AdTitle>";
    if (tracking) {
      doc += "<Impression><URL>" + server.Url("/impression") + "</URL></Impression>";
      doc += "<TrackingEvents><Tracking event=\"start\"><URL>" + server.Url("/start") +
             "</URL></Tracking><Tracking event=\"complete\"><URL>" + server.Url("/complete") +
             "</URL></Tracking></TrackingEvents>";
    }
    doc += "<Video><MediaFiles><MediaFile><URL>" + (media.empty() ? server.Url("/clip.mp4") : media) +
           "</URL></MediaFile></MediaFiles><VideoClicks><ClickThrough><URL>" + store +
           "</URL></ClickThrough></VideoClicks></Video></InLine></Ad></VideoAdServingTemplate>";
    return doc;
  }

  static constexpr int kClipFrames = 10;
  static constexpr int kClipFps = 10;

  engine::test::TempFolder data;
  engine::test::TempFolder clipFolder;
  engine::test::LoopbackServer server;
  std::string clip;
  std::string previousDataPath_;  // the test process's own folder, restored after
};

}  // namespace house_test
