#pragma once
#include <cstdint>
#include <memory>

#include "engine/render/Material.h"
#include "engine/math/Types.h"
#include "engine/render/gl/ShaderProgram.h"

namespace engine {

class GpuTextureCache;

// The shader every mesh is drawn with, and how a material's shader name and properties map onto it:
// "Toon" (two-tone: "_Color" lit, "_SColor" in shadow, a gloss highlight from "_Gloss"), "Unlit",
// "Rainbow" (bands of "_Color0".."_Color6" sliding at "_Speed"), "Water" (tiled "_MainTex" drifting,
// tinted by "_Color") and anything else as a plain lit surface. "_MainTex" with its scale and offset
// multiplies the colour for every kind. One light, fog by distance. Each kind, with and without a
// texture, with and without fog and (toon and rainbow) with and without a gloss highlight, has its
// own program; the camera and object state follow into whichever one a material picks.
class MeshShader {
 public:
  MeshShader();
  ~MeshShader();
  MeshShader(const MeshShader&) = delete;
  MeshShader& operator=(const MeshShader&) = delete;

  // Per camera: the view, the light and the fog.
  void BeginCamera(const Matrix4x4& viewProjection, const Vector3& eye, float time);
  // Per draw: the object and its material (null draws plain white), in either order. An instanced
  // draw gives each instance its model and normal matrices in these attributes instead (four and
  // three columns), from an array with a divisor of one.
  void SetObject(const Matrix4x4& model);
  static constexpr int kModelAttribute = 3, kNormalMatrixAttribute = 7;
  void SetMaterial(const Material* material, GpuTextureCache& textures);

  // Builds the next program that most levels draw and is not built yet, between frames; false once
  // none is left. One a call: each is a few milliseconds of the driver's compiler.
  bool BuildAhead();
  int programsBuilt() const;  // for tests

  static constexpr float kToonThreshold = 0.05f;
  // The light shines along this direction, from above and behind the camera's usual side.
  static Vector3 LightDirection();

 private:
  static constexpr int kModes = 5;  // lit, toon, unlit, rainbow, water
  struct Key {
    int mode;
    bool textured, fog, gloss;
    int Index() const { return ((mode * 2 + textured) * 2 + fog) * 2 + gloss; }
  };
  static constexpr int kVariants = kModes * 8;
  struct Variant {
    std::unique_ptr<ShaderProgram> program;
    bool failed = false;        // did not build; the plain program stands in
    uint64_t cameraSerial = 0;  // the camera state last given to this program
    int uViewProjection, uColor, uShadowColor, uTexture, uTexTransform, uLight,
        uAmbient, uFogColor, uFogRange, uEye, uRainbow, uRainbowSpeed, uTime, uGloss;
  };
  // The program for `key`, built on first use; the plain one (of the same fog) if it cannot be.
  Variant& Get(const Key& key);
  void Build(const Key& key);
  void ApplyCamera(Variant& v);

  Variant variants_[kVariants];
  Key ahead_[kModes * 2 + 1];  // what BuildAhead has left, built from the back
  int aheadCount_ = 0;
  Variant* current_ = nullptr;
  unsigned repeatSampler_ = 0;  // tiled textures repeat; UI sprites keep their clamped edges
  Matrix4x4 viewProjection_{1.0f};
  Vector3 eye_{0, 0, 0};
  float time_ = 0;
  bool fog_ = false;  // as the render settings were when the camera began
  uint64_t cameraSerial_ = 0;
};

}  // namespace engine
