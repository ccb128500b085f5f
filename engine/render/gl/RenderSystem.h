#pragma once
// engine/render/gl: the OpenGL ES 3.0 drawing of a world: scene, sky, UI, text, offscreen targets and
// PNG screenshots. The only engine folder beside platform/window that talks to the GPU; it reads
// render, ui and fx components.

#include <memory>

#include "engine/core/Subsystem.h"
#include "engine/render/gl/FrameStats.h"

namespace engine {

class GpuMeshCache;
class GpuTextureCache;
class MeshShader;
class RenderTarget;

// The world's renderer: in the frame's render phase it draws every camera's view (by depth) and then
// the UI canvases into its target, when it has one; headless runs simply have none. GL resources
// (shaders, uploaded meshes and textures, the font atlases) are made on the first draw in the current
// GL context, which must stay current and outlive this system. Made before the frames it draws: from
// then on each frame's render phase finds the ground under blob shadows (ShadowGround) first.
class RenderSystem : public Subsystem {
 public:
  static constexpr SubsystemOrder kFrameOrder = SubsystemOrder::Render;
  RenderSystem();
  ~RenderSystem() override;

  void SetTarget(RenderTarget* target) { target_ = target; }
  RenderTarget* target() const { return target_; }

  void OnRender() override;
  // Draws the current world into the framebuffer bound now, `width` x `height` pixels. False when the
  // GL resources could not be made (the log says why once).
  bool Draw(int width, int height);

  // The frame-time overlay (F3 in the window).
  bool showStats = false;
  // The share of the target's width and height the cameras draw at: below one they draw into a
  // buffer of their own that is scaled up into the target, and the UI is drawn over it at full size
  // (kept within 0.1 to 1).
  float sceneScale = 1;
  FrameStats& stats() { return stats_; }
  const FrameStats& lastStats() const { return last_; }

  // For tests and the benchmark: null until the first draw.
  const GpuMeshCache* meshCache() const;
  const GpuTextureCache* textureCache() const;
  const MeshShader* meshShader() const;

  // Starts baking the font atlases on workers, so that they are ready when the first draw wants
  // them: called before the window opens, whose context takes longer than the baking.
  static void BakeFontsAhead();

  // Where the UI font comes from; DejaVu Sans as Debian installs it.
  static constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

 private:
  struct Gpu;
  bool Prepare();

  RenderTarget* target_ = nullptr;
  std::unique_ptr<Gpu> gpu_;
  bool failed_ = false;
  FrameStats stats_;  // the frame being drawn; the app fills in its own times
  FrameStats last_;   // the previous frame's, shown by the overlay
};

}  // namespace engine
