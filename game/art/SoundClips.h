#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

class SoundHapticManager;

// Every sound effect of the game, synthesised by our code: the repository holds no audio files.
// Clips are named like the manager's fields they fill; the grades are "Perfect", "Greate", "Bad".
class SoundClips {
 public:
  static const std::vector<std::string>& Names();
  // The shared clip of that name; the first request makes every clip once for the whole process.
  // Null for a name not in Names().
  static std::shared_ptr<engine::AudioClip> Get(const std::string& name);
  // A clip made afresh from its recipe, bypassing the shared ones; null for an unknown name.
  static std::shared_ptr<engine::AudioClip> Make(const std::string& name);
  // Every clip afresh, in the order of Names(): read from the art cache when it holds them, else
  // made from the recipes (and cached).
  static std::vector<std::shared_ptr<engine::AudioClip>> MakeAll();
  // Starts making the shared clips on a worker thread, so the first Get finds them made. Call from
  // the main thread, as Get is.
  static void MakeInBackground();
  // Gives every clip field of the manager its shared clip, the grades in order.
  static void Fill(SoundHapticManager& manager);
};
