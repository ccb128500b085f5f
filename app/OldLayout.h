#pragma once
// Earlier versions kept every file in $XDG_DATA_HOME/bellstrike. At start the files that now live
// elsewhere move to their folders: settings.json to the config folder, the log to the state folder
// (as the previous run's log). Each move is a copy, a check that the copy reads back the same, and
// only then the removal of the original, so a crash or a full disk at any step loses nothing.
// Progress and analytics stay where they are. The caches (the house-ad folder and downloaded
// clips) are made again on demand, so the old copies are removed instead of moved.
#include <string>

class OldLayout {
 public:
  // Moves what is found in `dataFolder` to `configFolder` and `stateFolder`; a file already in its
  // new place is kept and the old one left alone. The old caches are removed unless `cacheFolder`
  // is the data folder itself. Returns the number of files moved.
  static int Migrate(const std::string& dataFolder, const std::string& configFolder,
                     const std::string& cacheFolder, const std::string& stateFolder);
  // Copy, verify, remove; false (and the original untouched) when any step fails.
  static bool MoveSafely(const std::string& from, const std::string& to, std::string& why);
};
