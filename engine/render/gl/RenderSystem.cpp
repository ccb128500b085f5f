#include "engine/render/gl/RenderSystem.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <mutex>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <stdexcept>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ShadowGround.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/gl/FontAtlas.h"
#include "engine/render/gl/GpuMeshCache.h"
#include "engine/render/gl/GpuTextureCache.h"
#include "engine/render/gl/MeshBatcher.h"
#include "engine/render/gl/MeshShader.h"
#include "engine/render/gl/QuadBatch.h"
#include "engine/render/gl/RenderTarget.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/render/gl/SceneUpscaler.h"
#include "engine/render/gl/SkyRenderer.h"
#include "engine/render/gl/TextHalo.h"
#include "engine/render/gl/UiRenderer.h"

namespace engine {

namespace {

// A white disc whose alpha falls off smoothly towards the rim: particles and blob shadows.
std::vector<uint8_t> SoftDisc(int size) {
  std::vector<uint8_t> px(static_cast<size_t>(size * size * 4), 255);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2 - 1;
      const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2 - 1;
      const float d = std::sqrt(dx * dx + dy * dy);
      const float a = d >= 1 ? 0 : d < 0.45f ? 1 : 1 - (d - 0.45f) / 0.55f;
      px[static_cast<size_t>((y * size + x) * 4 + 3)] = static_cast<uint8_t>(std::lround(a * a * 255));
    }
  return px;
}

// Baking an atlas takes a while; each face and size is baked once per process and shared by every
// renderer (each uploads its own texture, as GL objects belong to a context). A bake started ahead
// runs on a worker while the window opens; the first renderer waits for it if it is not done.
using BakedAtlas = std::shared_future<std::shared_ptr<const FontAtlas>>;

BakedAtlas Bake(const char* path, float size, std::launch how) {
  static std::mutex mutex;
  static std::map<std::pair<std::string, float>, BakedAtlas> baked;
  std::lock_guard<std::mutex> lock(mutex);
  BakedAtlas& atlas = baked[{path, size}];
  if (!atlas.valid())
    atlas = std::async(how, [file = std::string(path), size] {
              return std::shared_ptr<const FontAtlas>(FontAtlas::Load(file, size));
            }).share();
  return atlas;
}

std::shared_ptr<const FontAtlas> BakedFont(const char* path, float size) {
  return Bake(path, size, std::launch::deferred).get();
}

// The faces and sizes every renderer uses: the small and large UI text and the overlay's.
constexpr float kSmallSize = 28, kLargeSize = 84, kOverlaySize = 15;

struct FontTexture {
  std::shared_ptr<const FontAtlas> atlas;
  unsigned texture = 0;
  void Load(const char* path, float size) {
    atlas = BakedFont(path, size);
    if (!atlas) throw std::runtime_error(std::string("the font ") + path + " cannot be read");
    texture = GpuTextureCache::Create(atlas->width(), atlas->height(), 1, atlas->coverage().data(), true);
  }
  ~FontTexture() {
    if (texture) glDeleteTextures(1, &texture);
  }
};

}  // namespace

struct RenderSystem::Gpu {
  explicit Gpu(FrameStats& stats) : batcher(stats), batch(stats), halo(stats) {
    small.Load(kBoldFont, kSmallSize);
    large.Load(kBoldFont, kLargeSize);
    overlay.Load(kRegularFont, kOverlaySize);
    const std::vector<uint8_t> disc = SoftDisc(64);
    softDisc = GpuTextureCache::Create(64, 64, 4, disc.data(), true);
    scene = std::make_unique<SceneRenderer>(SceneRenderer::Parts{meshes, textures, meshShader, batcher, sky, batch,
                                                                 *large.atlas, large.texture, softDisc, stats});
    ui = std::make_unique<UiRenderer>(UiRenderer::Parts{textures, batch, halo,
                                                        {small.atlas.get(), small.texture},
                                                        {large.atlas.get(), large.texture},
                                                        {overlay.atlas.get(), overlay.texture},
                                                        stats});
  }
  ~Gpu() { glDeleteTextures(1, &softDisc); }

  GpuMeshCache meshes;
  GpuTextureCache textures;
  MeshShader meshShader;
  MeshBatcher batcher;
  SkyRenderer sky;
  QuadBatch batch;
  TextHalo halo;
  FontTexture small, large, overlay;
  unsigned softDisc = 0;
  std::unique_ptr<SceneRenderer> scene;
  std::unique_ptr<UiRenderer> ui;
  // Made on the first frame drawn smaller than the target: most runs never scale, so they build
  // no program for it.
  std::unique_ptr<SceneUpscaler> upscaler;
  int framesSinceCollect = 0;
  bool drawnOnce = false;
};

RenderSystem::RenderSystem() {
  // From the next render phase on, the physics finds the ground under blob shadows for this world.
  if (World::HasCurrent()) World::Current().Get<ShadowGround>().Want();
}
RenderSystem::~RenderSystem() = default;

void RenderSystem::BakeFontsAhead() {
#ifdef __EMSCRIPTEN__
  const std::launch how = std::launch::deferred;  // the browser build has no threads
#else
  const std::launch how = std::launch::async;
#endif
  Bake(kBoldFont, kLargeSize, how);
  Bake(kBoldFont, kSmallSize, how);
  Bake(kRegularFont, kOverlaySize, how);
}

const GpuMeshCache* RenderSystem::meshCache() const { return gpu_ ? &gpu_->meshes : nullptr; }
const GpuTextureCache* RenderSystem::textureCache() const { return gpu_ ? &gpu_->textures : nullptr; }
const MeshShader* RenderSystem::meshShader() const { return gpu_ ? &gpu_->meshShader : nullptr; }

bool RenderSystem::Prepare() {
  if (gpu_) return true;
  if (failed_) return false;
  try {
    gpu_ = std::make_unique<Gpu>(stats_);
  } catch (const std::exception& e) {
    failed_ = true;
    Log::Error(std::string("The renderer cannot start, so nothing is drawn: ") + e.what());
    return false;
  }
  return true;
}

void RenderSystem::OnRender() {
  if (!target_) return;
  const auto start = std::chrono::steady_clock::now();
  int width = 0, height = 0;
  if (!target_->BeginFrame(width, height)) return;
  Draw(width, height);
  target_->EndFrame();
  last_.renderMs = stats_.renderMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

bool RenderSystem::Draw(int width, int height) {
  if (width <= 0 || height <= 0 || !Prepare()) return false;
  const auto start = std::chrono::steady_clock::now();
  stats_.drawCalls = 0;
  stats_.meshes = 0;
  stats_.triangles = 0;
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

  std::vector<Camera*> cameras = Camera::allCameras();
  if (cameras.empty()) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  const float scale = std::clamp(sceneScale, 0.1f, 1.0f);
  const int sceneWidth = std::max(static_cast<int>(std::lround(static_cast<float>(width) * scale)), 1);
  const int sceneHeight = std::max(static_cast<int>(std::lround(static_cast<float>(height) * scale)), 1);
  const bool scaled = !cameras.empty() && (sceneWidth < width || sceneHeight < height);
  GLint target = 0;
  if (scaled) {
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    if (!gpu_->upscaler) gpu_->upscaler = std::make_unique<SceneUpscaler>();
    gpu_->upscaler->Begin(sceneWidth, sceneHeight);
  } else if (gpu_->upscaler) {
    gpu_->upscaler->Release();
  }
  for (size_t i = 0; i < cameras.size(); ++i) gpu_->scene->Draw(*cameras[i], i == 0);
  if (scaled) gpu_->upscaler->Present(static_cast<unsigned>(target), width, height);
  gpu_->ui->Draw(Screen::width(), Screen::height());
  if (showStats) gpu_->ui->DrawStatsOverlay(Screen::width(), Screen::height(), last_);

  // Meshes and textures of unloaded scenes are let go now and then, not every frame.
  if (++gpu_->framesSinceCollect >= 120) {
    gpu_->framesSinceCollect = 0;
    gpu_->meshes.Collect();
    gpu_->textures.Collect();
  }
  // The programs the first frame did not need come after it, one a frame.
  if (gpu_->drawnOnce) gpu_->meshShader.BuildAhead();
  gpu_->drawnOnce = true;
  stats_.drawMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  last_ = stats_;
  return true;
}

}  // namespace engine
