#pragma once
#include <functional>
#include <optional>
#include <string>

// Tests reach the hooks below through their friend TestAccess (tests/support), not through this API.
struct TestAccess;

namespace sdk {

// The social-network SDK stand-in: initialisation, app activation, login state and the access
// token's user id, and the callback that tells the game whether the SDK hides it.
//
// Initialisation answers on the main thread at the start of the next frame. It fails when the
// setting "social.initFails" is true. Nobody is logged in unless "social.testUserId" names a test
// user. App activations go to the analytics journal under "social".
class SocialSdk {
 public:
  using InitDelegate = std::function<void()>;
  using HideDelegate = std::function<void(bool isGameShown)>;

  static bool IsInitialized();
  static void Init(InitDelegate onInitComplete, HideDelegate onVisibilityChange);
  static void ActivateApp();
  static bool IsLoggedIn();
  // The user id of the current access token, none while logged out.
  static std::optional<std::string> CurrentAccessTokenUserId();

  // Tests and the test panel: the SDK covers (false) or uncovers (true) the game.
  static void SimulateGameShown(bool isGameShown);
  static int ActivationCount();

 private:
  friend struct ::TestAccess;
  // Back to a fresh process: not initialised, no callbacks, no activations.
  static void Reset();
};

}  // namespace sdk
