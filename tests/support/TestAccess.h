#pragma once
// Reads the private state of components that tests must check but the game never shows, and
// reaches the process-wide hooks only tests may use (pretending to be a phone, replacing the URL
// launcher, resetting a service to a fresh process). The classes name this struct their friend
// instead of carrying accessors for tests in their public API.
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/platform/Application.h"
#include "game/finale/Boss.h"
#include "game/finale/StrengthTester.h"
#include "game/player/CameraFollow.h"
#include "game/ui/HapticManager.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "sdk/analytics/MainThreadQueue.h"
#include "sdk/analytics/SocialSdk.h"

struct TestAccess {
  static int score(const StrengthTester& t) { return t.score; }
  static float customZ(const StrengthTester& t) { return t.customZ; }
  static bool over(const StrengthTester& t) { return t.over; }
  static float timeLimit(const Boss& b) { return b.timeLimit; }
  static float speed(const CameraFollow& c) { return c.speed; }
  static float bonusY(const CameraFollow& c) { return c.bonusY; }

  // The platform the game's branches see; the desktop unless a test pretends otherwise.
  static void SetPlatform(engine::RuntimePlatform platform) { engine::Application::SetPlatform(platform); }
  static void ClearQuit() { engine::Application::ClearQuit(); }
  // Takes the URLs Application::OpenURL accepts instead of the system; empty restores the system.
  static void SetUrlOpener(engine::Application::UrlOpener opener) {
    engine::Application::SetUrlOpener(std::move(opener));
  }
  static void ResetAudioDevice() { engine::AudioDevice::Reset(); }
  static void ResetHapticManager() { HapticManager::Reset(); }
  static void ResetSocialSdk() { sdk::SocialSdk::Reset(); }
  static void HoldAnalyticsChecks(bool hold) { sdk::AnalyticsSdk::HoldChecks(hold); }
  static void WaitForAnalyticsChecks() { sdk::AnalyticsSdk::WaitForChecks(); }
  static void DiscardMainThreadWork() { sdk::MainThreadQueue::DiscardPending(); }
};
