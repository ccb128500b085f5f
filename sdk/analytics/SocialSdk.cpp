/*
 * Keeps login and start-up state in one process-wide object. Init reads its settings at once but
 * posts the answer to MainThreadQueue, so IsInitialized stays false until the queue runs. The
 * state has no lock, so these calls belong on the main thread.
 */
#include "sdk/analytics/SocialSdk.h"

#include "engine/platform/Settings.h"
#include "sdk/analytics/AnalyticsJournal.h"
#include "sdk/analytics/MainThreadQueue.h"

namespace sdk {
namespace {

struct State {
  bool initialized = false;
  std::string userId;  // empty: logged out
  SocialSdk::HideDelegate onHide;
  int activations = 0;
  int generation = 0;  // drops an answer of an Init made before a reset
};

State& TheState() {
  static State state;
  return state;
}

}  // namespace

bool SocialSdk::IsInitialized() { return TheState().initialized; }

void SocialSdk::Init(InitDelegate onInitComplete, HideDelegate onVisibilityChange) {
  State& state = TheState();
  // Stored before the answer arrives and kept even if start-up fails, so SimulateGameShown can
  // reach it straight away.
  state.onHide = std::move(onVisibilityChange);
  bool fails = engine::Settings::GetBool("social.initFails", false);
  std::string user = engine::Settings::GetString("social.testUserId", "");
  int generation = state.generation;
  MainThreadQueue::EnsurePump();
  MainThreadQueue::Post([fails, user, generation, onInitComplete = std::move(onInitComplete)] {
    State& s = TheState();
    // An Init made at generation 0 and followed by Reset finds 1 here and ends without calling its
    // callback.
    if (s.generation != generation) return;
    if (!fails) {
      s.initialized = true;
      s.userId = user;
    }
    // Called after a failure as well; the caller learns the outcome from IsInitialized.
    if (onInitComplete) onInitComplete();
  });
}

void SocialSdk::ActivateApp() {
  ++TheState().activations;
  AnalyticsJournal::Append("social", {{"event", "activate_app"}});
}

bool SocialSdk::IsLoggedIn() { return TheState().initialized && !TheState().userId.empty(); }

std::optional<std::string> SocialSdk::CurrentAccessTokenUserId() {
  if (!IsLoggedIn()) return std::nullopt;
  return TheState().userId;
}

void SocialSdk::SimulateGameShown(bool isGameShown) {
  if (auto& onHide = TheState().onHide) onHide(isGameShown);
}

int SocialSdk::ActivationCount() { return TheState().activations; }

void SocialSdk::Reset() {
  State& state = TheState();
  // Saved across the wipe, since a count back at 0 would let old answers match again.
  int generation = state.generation + 1;
  state = State{};
  state.generation = generation;
}

}  // namespace sdk
