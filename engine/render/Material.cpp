/*
 * Stores a material's properties in one map per value type, keyed by property name, and copies
 * them between materials. Setters insert or overwrite, while getters only search, so reading a
 * missing name returns a default without creating an entry. Clone and CopyFrom give the same
 * result, one in a new object and the other in place, so a new property map has to be added to
 * both.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material(std::string shaderName, std::string materialName)
    : name(std::move(materialName)), shader(std::move(shaderName)) {
  // Without this entry GetColor("_Color") on a fresh material would return clear instead of white.
  colors_["_Color"] = Color::white();
}

std::shared_ptr<Material> Material::Clone() const {
  auto m = std::make_shared<Material>(shader, name + " (Instance)");
  m->colors_ = colors_;
  m->floats_ = floats_;
  // The copies share the Texture objects themselves, so changed pixels show in both materials.
  m->textures_ = textures_;
  m->scales_ = scales_;
  m->offsets_ = offsets_;
  return m;
}

void Material::CopyFrom(const Material& source) {
  // Copying onto itself would add another " (Instance)" to the name.
  if (this == &source) return;
  shader = source.shader;
  name.assign(source.name).append(" (Instance)");
  colors_ = source.colors_;
  floats_ = source.floats_;
  textures_ = source.textures_;
  scales_ = source.scales_;
  offsets_ = source.offsets_;
}

Color Material::GetColor(const std::string& property) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? Color::clear() : it->second;
}
void Material::SetColor(const std::string& property, const Color& c) { colors_[property] = c; }
bool Material::HasProperty(const std::string& property) const {
  // A texture scale or offset set on its own does not count as having the property.
  return colors_.count(property) || floats_.count(property) || textures_.count(property);
}

float Material::GetFloat(const std::string& property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}
void Material::SetFloat(const std::string& property, float v) { floats_[property] = v; }

std::shared_ptr<Texture> Material::GetTexture(const std::string& property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? nullptr : it->second;
}
void Material::SetTexture(const std::string& property, std::shared_ptr<Texture> t) { textures_[property] = std::move(t); }

Vector2 Material::GetTextureScale(const std::string& property) const {
  auto it = scales_.find(property);
  return it == scales_.end() ? Vector2(1, 1) : it->second;
}
void Material::SetTextureScale(const std::string& property, const Vector2& s) { scales_[property] = s; }
Vector2 Material::GetTextureOffset(const std::string& property) const {
  auto it = offsets_.find(property);
  return it == offsets_.end() ? Vector2(0, 0) : it->second;
}
void Material::SetTextureOffset(const std::string& property, const Vector2& o) { offsets_[property] = o; }

}  // namespace engine
