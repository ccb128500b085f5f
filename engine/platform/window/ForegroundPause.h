#pragma once

namespace engine {

class World;

// What the window does when the game goes to the background (focus lost or minimised) and comes
// back, as a phone app does: the world pauses for the Focus reason, so no game time passes, and every
// playing sound pauses with it; coming back resumes both where they stood.
class ForegroundPause {
 public:
  explicit ForegroundPause(World& world) : world_(world) {}
  // Called every frame with the window's state; acts only on a change.
  void Update(bool foreground);
  bool inBackground() const { return background_; }

 private:
  static void PauseSounds(bool paused);

  World& world_;
  bool background_ = false;
};

}  // namespace engine
