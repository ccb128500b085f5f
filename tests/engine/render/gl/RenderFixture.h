#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/core/Objects.h"
#include "engine/render/Renderer.h"
#include "engine/platform/Screen.h"
#include "engine/render/gl/OffscreenContext.h"
#include "engine/render/gl/OffscreenTarget.h"
#include "engine/render/gl/RenderSystem.h"

namespace engine {

// A world drawn offscreen (EGL, no display needed) into a small target the size of the screen.
class RenderFixture : public ::testing::Test {
 public:
  static constexpr int kWidth = 108, kHeight = 192;  // a tenth of the canvas's reference size

  struct Pixel {
    int r, g, b, a;
  };

  void SetUp() override {
    std::string error;
    ASSERT_NE(OffscreenContext::Shared(&error), nullptr) << error;
    Screen::SetResolution(kWidth, kHeight);
    target = std::make_unique<OffscreenTarget>(kWidth, kHeight);
  }
  void TearDown() override {
    target.reset();
    Screen::Reset();
  }

  // Draws the world as it stands and reads the pixels back.
  void Render() {
    int w = 0, h = 0;
    ASSERT_TRUE(target->BeginFrame(w, h));
    ASSERT_TRUE(world.Get<RenderSystem>().Draw(w, h));
    target->EndFrame();
    pixels = target->ReadPixels();
  }
  // (x, y) from the top-left corner.
  Pixel At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
  }
  static bool Near(Pixel p, Color c, int tolerance = 12) {
    auto close = [tolerance](int v, float f) { return std::abs(v - static_cast<int>(f * 255 + 0.5f)) <= tolerance; };
    return close(p.r, c.r) && close(p.g, c.g) && close(p.b, c.b);
  }
  // Pixels in the rectangle [x0, x1) x [y0, y1) (top-left origin) that match `test`.
  template <class F>
  int Count(int x0, int y0, int x1, int y1, F&& test) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += test(At(x, y)) ? 1 : 0;
    return n;
  }

  Camera* MakeCamera(const Vector3& position, const Vector3& eulerDegrees, const Color& background) {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition(position);
    go->transform()->SetEulerAngles(eulerDegrees);
    auto* camera = go->AddComponent<Camera>();
    camera->backgroundColor = background;
    return camera;
  }
  // A unit cube centred on its object, wound like the game's meshes (back faces are culled).
  static std::shared_ptr<Mesh> Cube() {
    auto mesh = std::make_shared<Mesh>();
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : normals) {
      const Vector3 u = std::abs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
      const Vector3 v = glm::cross(u, n);  // corners counter-clockwise seen from outside, as our meshes wind
      const uint32_t base = static_cast<uint32_t>(mesh->vertices.size());
      for (Vector2 corner : {Vector2(-1, -1), Vector2(1, -1), Vector2(1, 1), Vector2(-1, 1)}) {
        mesh->vertices.push_back(n * 0.5f + u * (corner.x * 0.5f) + v * (corner.y * 0.5f));
        mesh->normals.push_back(n);
        mesh->uv.push_back((corner + 1.0f) * 0.5f);
      }
      mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh->RecalculateBounds();
    return mesh;
  }
  Renderer* MakeCube(const Vector3& position, std::shared_ptr<Material> material) {
    GameObject* go = GameObject::Create("Cube");
    go->transform()->SetPosition(position);
    auto* r = go->AddComponent<Renderer>();
    r->mesh = Cube();
    r->SetSharedMaterial(std::move(material));
    return r;
  }

  World world;
  std::unique_ptr<OffscreenTarget> target;
  std::vector<uint8_t> pixels;
};

}  // namespace engine
