#include "app/web/BrowserLoop.h"

#include "app/web/FetchProbe.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "sdk/ads/MediationSdk.h"
#include "game/ads/MaxMediationManager.h"
#include "game/ads/house/OrlekGames.h"
#include "game/ads/house/UIFloatAds.h"
#include "game/core/SavedData.h"
#include "game/core/WatchVideoRewardType.h"
#include "game/player/PlayerManager.h"
#include "game/scenes/LevelScenes.h"

BrowserLoop::BrowserLoop(std::unique_ptr<engine::Window> window) : window_(std::move(window)) {
  engine::Random::InitState(0);
  world_.Get<engine::InputSystem>().SetSource(window_->input());
  world_.Get<engine::RenderSystem>().SetTarget(window_.get());
  world_.SetBuildList(LevelScenes::BuildList());
  world_.LoadSceneNow(0);
  previous_ = engine::Window::Now();
}

bool BrowserLoop::Start() {
  std::string error;
  std::unique_ptr<engine::Window> window = engine::Window::Open(engine::Window::Placement{-1, -1, 540, 960, false}, "Bellstrike", &error);
  if (!window) {
    engine::Log::Error("Bellstrike cannot draw in this page: " + error);
    EM_ASM({ if (Module.bellstrikeFailed) Module.bellstrikeFailed(UTF8ToString($0)); }, error.c_str());
    return false;
  }
  engine::AudioSystem::SetDeviceEnabled(true);  // no audio simply means silence
  instance_ = new BrowserLoop(std::move(window));  // lives as long as the page
  // The window's visibility handler runs first (it was registered first) and sets its focus; the
  // pause follows here at once, as no frame comes while the page is hidden.
  emscripten_set_visibilitychange_callback(instance_, EM_FALSE,
                                           [](int, const EmscriptenVisibilityChangeEvent*, void* user) -> EM_BOOL {
                                             auto& loop = *static_cast<BrowserLoop*>(user);
                                             loop.background_.Update(loop.window_->foreground());
                                             return EM_FALSE;
                                           });
  emscripten_set_main_loop_arg([](void* loop) { static_cast<BrowserLoop*>(loop)->Frame(); }, instance_, 0, 0);
  return true;
}

void BrowserLoop::Frame() {
  engine::RenderSystem& renderer = world_.Get<engine::RenderSystem>();
  if (window_->TakeOverlayToggles() % 2) renderer.showStats = !renderer.showStats;
  const bool wasInBackground = background_.inBackground();
  background_.Update(window_->foreground());
  const double now = engine::Window::Now();
  const double interval = now - previous_;
  // The scene's size follows the time between frames, judged only between ordinary frames.
  if (heldScale_ > 0)
    renderer.sceneScale = heldScale_;
  else if (frames_ == 0 || wasInBackground || background_.inBackground())
    resolution_.Restart();
  else if (resolution_.AddFrame(interval * 1000.0))
    renderer.sceneScale = resolution_.scale();
  // Back from the background (or after the browser held frames back), the game goes on by one
  // ordinary frame, not by the time it was away.
  double delta = interval;
  if (wasInBackground || delta > 0.25) delta = 1.0 / 60.0;
  previous_ = now;
  world_.Frame(delta);
  FetchProbe::instance().PollAll();
  const double frameEnd = engine::Window::Now();
  lastWorkMs_ = (frameEnd - now) * 1000.0;
  engine::FrameStats& stats = renderer.stats();
  stats.updateMs = (frameEnd - now) * 1000.0 - renderer.lastStats().renderMs;
  stats.frameMs = delta * 1000.0;
  if (frames_ > 0 && !wasInBackground && !background_.inBackground()) tally_.Add(stats.frameMs);
  if (++frames_ == 1) EM_ASM({ if (Module.bellstrikeFirstFrame) Module.bellstrikeFirstFrame(); });
}

float BrowserLoop::sceneScale() const { return heldScale_ > 0 ? heldScale_ : resolution_.scale(); }

void BrowserLoop::HoldSceneScale(float scale) {
  heldScale_ = scale > 0 ? scale : 0;
  world_.Get<engine::RenderSystem>().sceneScale = heldScale_ > 0 ? heldScale_ : resolution_.scale();
  resolution_.Restart();
}

// Read-outs for the browser tests (and a curious player's console): the page calls them by name.
extern "C" {

EMSCRIPTEN_KEEPALIVE long bellstrike_frames() { return BrowserLoop::instance() ? BrowserLoop::instance()->frames() : 0; }

EMSCRIPTEN_KEEPALIVE int bellstrike_paused() {
  BrowserLoop* loop = BrowserLoop::instance();
  return loop && loop->world().isPaused() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int bellstrike_in_background() {
  BrowserLoop* loop = BrowserLoop::instance();
  return loop && loop->inBackground() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE double bellstrike_last_work_ms() {
  return BrowserLoop::instance() ? BrowserLoop::instance()->lastWorkMs() : 0.0;
}

EMSCRIPTEN_KEEPALIVE double bellstrike_scene_scale() {
  return BrowserLoop::instance() ? BrowserLoop::instance()->sceneScale() : 1.0;
}

// Holds the 3D scene at this share of the canvas's size (a screenshot, a measurement at full size),
// or, at zero, lets the frame times pick it again.
EMSCRIPTEN_KEEPALIVE void bellstrike_test_scene_scale(double scale) {
  if (BrowserLoop* loop = BrowserLoop::instance()) loop->HoldSceneScale(static_cast<float>(scale));
}

EMSCRIPTEN_KEEPALIVE double bellstrike_game_time() { return engine::Time::time; }

// 1 once the hero runs (a tap started the level), 0 on the start screen, -1 with no hero.
EMSCRIPTEN_KEEPALIVE int bellstrike_hero_running() {
  PlayerManager* hero = PlayerManager::instance.get();
  if (!hero) return -1;
  return hero->startGame ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE double bellstrike_hero_x() {
  PlayerManager* hero = PlayerManager::instance.get();
  return hero ? hero->transform()->position().x : 0.0;
}

EMSCRIPTEN_KEEPALIVE double bellstrike_hero_z() {
  PlayerManager* hero = PlayerManager::instance.get();
  return hero ? hero->transform()->position().z : 0.0;
}

EMSCRIPTEN_KEEPALIVE int bellstrike_pref_int(const char* key, int fallback) {
  return engine::PlayerPrefs::GetInt(key, fallback);
}

EMSCRIPTEN_KEEPALIVE const char* bellstrike_active_scene() {
  static std::string name;
  name = BrowserLoop::instance() ? BrowserLoop::instance()->world().activeSceneName() : "";
  return name.c_str();
}

// Holds the game still (1) or lets it go on (0), for a screenshot of one exact moment; it pauses as
// a full-screen ad does, so the page's own pause for a hidden tab is left alone.
EMSCRIPTEN_KEEPALIVE void bellstrike_test_hold(int hold) {
  if (BrowserLoop* loop = BrowserLoop::instance())
    loop->world().SetPaused(engine::World::PauseReason::FullScreenAd, hold != 0);
}

// Sets the house float ad's panel aside (0) or back (1), for comparing the start screen with the
// native first frame, which comes before the ad has loaded; 1 when the panel was showing.
EMSCRIPTEN_KEEPALIVE int bellstrike_test_float_ad(int show) {
  static engine::Ref<engine::GameObject> hidden;
  Orlek::UIFloatAds* panel = engine::FindObjectOfType<Orlek::UIFloatAds>();
  engine::GameObject* content = panel ? panel->m_Content.get() : nullptr;
  if (!content) return 0;
  if (show) {
    if (hidden.get() == content) content->SetActive(true);
    hidden = nullptr;
    return 1;
  }
  const bool showing = content->activeSelf();
  if (showing) {
    content->SetActive(false);
    hidden = content;
  }
  return showing ? 1 : 0;
}

// Saves the progress of a player who reached `level`, as the game saves it after a win.
EMSCRIPTEN_KEEPALIVE void bellstrike_test_reach_level(int level) {
  SavedData* saved = SavedData::instance.get();
  if (!saved) return;
  saved->SetLevelNumber(level);
  saved->SetSavedScene(std::to_string(level));
  engine::PlayerPrefs::SetInt(saved->levelNumberEndless, level);
}

// Shows the full-screen house ad (its promotional clip plays) as the game does when no network ad
// is there; nothing happens while its video is not loaded yet.
EMSCRIPTEN_KEEPALIVE void bellstrike_test_show_house_ad() {
  if (Orlek::OrlekGames* house = Orlek::OrlekGames::instance.get()) house->ShowFullAds();
}

namespace {
int rewardState = 0;  // 0 waiting, 1 rewarded, -1 failed
}

// Asks for a rewarded video as the game's bonus button does, with its countdown cut to `seconds`;
// 1 when it is shown, 0 while none is ready. bellstrike_test_reward() then tells what came.
EMSCRIPTEN_KEEPALIVE int bellstrike_test_rewarded(double seconds) {
  MaxMediationManager* ads = MaxMediationManager::instance.get();
  if (!ads || !ads->IsRewardAdsReady()) return 0;
  sdk::MediationSdk::Network().settings.rewardedSeconds = seconds;
  rewardState = 0;
  ads->ShowRewardedAd([] { rewardState = 1; }, [] { rewardState = -1; }, WatchVideoRewardType::BONUS_GEM);
  return 1;
}

EMSCRIPTEN_KEEPALIVE int bellstrike_test_reward() { return rewardState; }

EMSCRIPTEN_KEEPALIVE const char* bellstrike_frame_summary() {
  static std::string summary;
  summary = BrowserLoop::instance() ? BrowserLoop::instance()->tally().Summary() : "";
  return summary.c_str();
}
}
