#pragma once
// engine/platform: the process's services: platform identity, data folder, URL opening, the log,
// settings, the shared random generator, the screen size. Depends on math only; its window/ subfolder
// holds the window backend.
//
// Who and where the game is: platform identity, product name and version, the persistent data
// folder, and opening a URL in the system's browser or store.
#include <functional>
#include <string>

// Tests reach the hooks below through their friend TestAccess (tests/support), not through this API.
struct TestAccess;

namespace engine {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer };

class Application {
 public:
  using UrlOpener = std::function<bool(const std::string& url)>;

  static RuntimePlatform platform();

  static std::string productName();
  static std::string version();

  static inline int targetFrameRate = -1;  // -1: the platform's default rate

  // The developer keys (wipe the saves, reload the level, the house-ads panel) work only when the
  // game was started for development (--dev); a player's presses of them do nothing.
  static inline bool developerKeys = false;

  // Asks the player's loop to close the game after this frame (the pause menu's Quit).
  static void Quit() { quitRequested_ = true; }
  static bool quitRequested() { return quitRequested_; }

  // Only http://, https:// and market:// URLs of printable ASCII are opened: the URLs of house ads
  // come from the network and must not pick a scheme or smuggle anything else in. A refused URL
  // is logged as a warning. True once the opener took the URL.
  static bool OpenURL(const std::string& url);
  // Whether OpenURL would take `url`.
  static bool CanOpenURL(const std::string& url);

  // The player's files by kind, as the XDG base directory rules place them; each is created (private
  // to the user) on first use. SetDataPath puts all four in the one chosen folder.
  // Progress and analytics: $XDG_DATA_HOME/bellstrike, else ~/.local/share/bellstrike.
  static std::string persistentDataPath();
  // Settings: $XDG_CONFIG_HOME/bellstrike, else ~/.config/bellstrike.
  static std::string configPath();
  // Downloaded and generated files that can be made again: $XDG_CACHE_HOME/bellstrike, else ~/.cache/bellstrike.
  static std::string cachePath();
  // Logs: $XDG_STATE_HOME/bellstrike, else ~/.local/state/bellstrike.
  static std::string statePath();
  // The --data-dir choice; an empty path goes back to the default.
  static void SetDataPath(const std::string& path);
  static bool dataPathChosen();

 private:
  friend struct ::TestAccess;
  // Lets a test run the game's Android or iOS branches on the desktop.
  static void SetPlatform(RuntimePlatform platform);
  static void ClearQuit() { quitRequested_ = false; }
  // Replaces the process launch with `opener`; an empty function restores the real one.
  static void SetUrlOpener(UrlOpener opener);

  static inline bool quitRequested_ = false;
};

}  // namespace engine
