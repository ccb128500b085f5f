#pragma once
#include <memory>

#include "engine/core/Material.h"
#include "engine/math/Types.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

class GpuTextureCache;

// The shader every mesh is drawn with, and how a material's shader name and properties map onto it:
// "Toon" (two-tone: "_Color" lit, "_SColor" in shadow, a gloss highlight from "_Gloss"), "Unlit",
// "Rainbow" (bands of "_Color0".."_Color6" sliding at "_Speed"), "Water" (tiled "_MainTex" drifting,
// tinted by "_Color") and anything else as a plain lit surface. "_MainTex" with its scale and offset
// multiplies the colour for every kind. One light, fog by distance.
class MeshShader {
 public:
  MeshShader();
  ~MeshShader();
  MeshShader(const MeshShader&) = delete;
  MeshShader& operator=(const MeshShader&) = delete;

  // Per camera: the view, the light and the fog.
  void BeginCamera(const Matrix4x4& viewProjection, const Vector3& eye, float time);
  // Per draw: the object and its material (null draws plain white).
  void SetObject(const Matrix4x4& model);
  void SetMaterial(const Material* material, GpuTextureCache& textures);

  static constexpr float kToonThreshold = 0.05f;
  // The light shines along this direction, from above and behind the camera's usual side.
  static Vector3 LightDirection();

 private:
  ShaderProgram program_;
  unsigned repeatSampler_ = 0;  // tiled textures repeat; UI sprites keep their clamped edges
  int uViewProjection_, uModel_, uNormalMatrix_, uColor_, uShadowColor_, uMode_, uTexture_, uTexTransform_,
      uLight_, uAmbient_, uFogOn_, uFogColor_, uFogRange_, uEye_, uRainbow_, uRainbowSpeed_, uTime_, uGloss_, uTextured_;
};

}  // namespace engine
