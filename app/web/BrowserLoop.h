#pragma once
#include <memory>

#include "app/FrameTally.h"
#include "engine/core/World.h"
#include "engine/render/DynamicResolution.h"
#include "engine/platform/window/ForegroundPause.h"
#include "engine/platform/window/Window.h"

// Plays the game in the page: the browser calls Frame once per display refresh (its frame callback),
// so nothing blocks and no thread is needed. A hidden page pauses the game and its sounds at once,
// not at the next frame (a hidden page gets none), and comes back by one ordinary frame. The loop
// lives for the page's lifetime; the page exports a few read-outs of it for the browser tests.
class BrowserLoop {
 public:
  // False when the page has no WebGL 2; the reason is logged and shown on the page.
  static bool Start();

  static BrowserLoop* instance() { return instance_; }
  engine::World& world() { return world_; }
  bool inBackground() const { return background_.inBackground(); }
  long frames() const { return frames_; }
  // Milliseconds the last frame's work took on the main thread (scripts, physics, issuing the draw).
  double lastWorkMs() const { return lastWorkMs_; }
  const FrameTally& tally() const { return tally_; }
  // The share of the canvas's width and height the 3D scene is drawn at now.
  float sceneScale() const;
  // Holds the scene at `scale` (for screenshots and measuring), or lets the frame times pick it again
  // when `scale` is not above zero.
  void HoldSceneScale(float scale);

 private:
  explicit BrowserLoop(std::unique_ptr<engine::Window> window);
  void Frame();

  static inline BrowserLoop* instance_ = nullptr;
  std::unique_ptr<engine::Window> window_;
  engine::World world_;
  engine::ForegroundPause background_{world_};
  FrameTally tally_{60};
  // Under a browser that draws WebGL on the processor, or a weak phone GPU, filling the scene's
  // pixels is what slows a frame: the scene is drawn smaller then and scaled up.
  engine::DynamicResolution resolution_;
  float heldScale_ = 0;
  double previous_ = 0;
  long frames_ = 0;
  double lastWorkMs_ = 0;
};
