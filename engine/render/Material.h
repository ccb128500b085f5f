#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"

namespace engine {

class Tween;

// Pixels a material or UI image can show; procedural art and render textures fill them.
struct Texture : public Object {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes, rows top to bottom
  uint64_t version = 0;       // bumped when the pixels change, so the renderer re-uploads
};

// A shader name plus named properties: "_Color" is the main colour, "_MainTex" the main texture
// (with tiling), "_SColor" the toon shadow colour. Shared by every renderer that holds it.
class Material : public Object {
 public:
  explicit Material(std::string shaderName = "Standard", std::string materialName = "Material");
  std::shared_ptr<Material> Clone() const;
  // Makes this material what `source`'s Clone would be, in place: a renderer going back to a material
  // it copied before refreshes its old copy instead of making another (the property maps keep their
  // nodes when the keys match, so this allocates nothing then).
  void CopyFrom(const Material& source);

  std::string name;
  std::string shader;

  Color color() const { return GetColor("_Color"); }
  void SetColorMain(const Color& c) { SetColor("_Color", c); }
  Color GetColor(const std::string& property) const;
  void SetColor(const std::string& property, const Color& c);
  bool HasProperty(const std::string& property) const;

  float GetFloat(const std::string& property) const;
  void SetFloat(const std::string& property, float v);

  std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
  std::shared_ptr<Texture> GetTexture(const std::string& property) const;
  void SetTexture(const std::string& property, std::shared_ptr<Texture> t);
  Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
  void SetMainTextureScale(const Vector2& s) { SetTextureScale("_MainTex", s); }
  Vector2 GetTextureScale(const std::string& property) const;
  void SetTextureScale(const std::string& property, const Vector2& s);
  Vector2 GetTextureOffset(const std::string& property) const;
  void SetTextureOffset(const std::string& property, const Vector2& o);

  const std::map<std::string, Color>& colors() const { return colors_; }

  // Colour tweens (engine/tween/MaterialTweens.cpp) of "_Color" or a named colour property. They do not
  // keep the material alive and die silently with it.
  Tween& DOColor(const Color& endValue, float duration);
  Tween& DOColor(const Color& endValue, const std::string& property, float duration);
  // Whether a tween was ever started on this material: a renderer lets such a copy go when it is
  // replaced, so its tweens die with it instead of living on in a kept copy.
  bool tweened() const { return tweened_; }

 private:
  std::map<std::string, Color> colors_;
  std::map<std::string, float> floats_;
  std::map<std::string, std::shared_ptr<Texture>> textures_;
  std::map<std::string, Vector2> scales_;
  std::map<std::string, Vector2> offsets_;
  bool tweened_ = false;
};

}  // namespace engine
