/*
 * Draws the game's flat pictures and puts them in the sprite registry by name. Pictures() is the
 * central list of name, scale and drawing function. RegisterAll takes the textures for that list
 * from the cached bundle if it matches, or else draws them all and writes a new bundle, and then
 * registers each one. The drawing functions layer shapes on a canvas from back to front, so the
 * order of their fills decides what stays visible. WaterTexture is a way to get a single picture
 * that also works before RegisterAll has run.
 */
#include "game/art/ArtSprites.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "engine/math/Mathf.h"
#include "game/art/ArtCache.h"
#include "game/art/BundleBytes.h"
#include "game/art/ColorGlyph.h"
#include "game/art/HammerPictures.h"
#include "game/art/ParallelArt.h"
#include "game/art/SpriteCanvas.h"

using namespace engine;

namespace {

constexpr Color kEdge = Palette::GlyphEdge;

std::string Lower(std::string_view s) {
  std::string out(s);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

void Register(const std::string& name, std::shared_ptr<Texture> texture, float pixelsPerUnit = 100) {
  texture->name = name;
  // The size has to be read before the texture is moved into the sprite.
  Rect whole(0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height));
  Sprite::Register(Sprite::Create(name, std::move(texture), whole, {0.5f, 0.5f}, pixelsPerUnit));
}

// The numbered themes come first and the rainbow last. Names() and Pictures() both take their
// water order from here.
std::vector<const ThemeColors*> WaterThemes() {
  std::vector<const ThemeColors*> themes;
  for (int i = 0; i < Palette::ThemeCount; ++i) themes.push_back(&Palette::Theme(i));
  themes.push_back(&Palette::RainbowTheme());
  return themes;
}

}  // namespace

std::string ArtSprites::HammerPictureName(int skin) {
  char name[16];
  // The clamp keeps the number at two digits, so the name fits the buffer: -1 gives "hammer-00"
  // and 120 gives "hammer-99".
  std::snprintf(name, sizeof name, "hammer-%02d", std::clamp(skin, 0, 99));
  return name;
}

std::string ArtSprites::GlyphName(HammerColor color) { return "glyph-" + Lower(Palette::NameOf(color)); }

std::string ArtSprites::WaterName(const ThemeColors& theme) { return std::string("water-") + theme.name; }

// Built apart from Pictures(), so a picture added to one list has to be added to the other at the
// same place.
std::vector<std::string> ArtSprites::Names() {
  std::vector<std::string> names = {"sign-plus", "sign-minus"};
  for (HammerColor c : Palette::AllColors) names.push_back(GlyphName(c));
  for (int skin = 0; skin < Palette::SkinCount; ++skin) names.push_back(HammerPictureName(skin));
  names.insert(names.end(), {"smile-happy", "smile-sad", "ui-panel", "ui-circle", "ui-ring", "icon-diamond"});
  for (const ThemeColors* theme : WaterThemes()) names.push_back(WaterName(*theme));
  return names;
}

namespace {

// The colour-vision set changes the default hammer's picture, so each set has its own bundle.
std::string BundleName() { return Palette::clearColorsOn() ? "sprites-clear" : "sprites"; }
// Limits what a damaged bundle can make Decode allocate: 4096 x 4096 pixels of four bytes is 64
// MiB for one picture.
constexpr uint32_t kMaxSide = 4096;

// The scale is not stored in the bundle, so a change to it also reaches pictures read from the
// cache. The name is stored, and Decode compares it.
struct Picture {
  std::string name;
  float pixelsPerUnit;
  std::function<std::shared_ptr<Texture>()> draw;
};

// Every picture in the order of Names().
std::vector<Picture> Pictures() {
  std::vector<Picture> all;
  // The signs float over the hero: two world units across.
  all.push_back({"sign-plus", ArtSprites::SignSize / 2.0f, [] { return ArtSprites::Sign(true); }});
  all.push_back({"sign-minus", ArtSprites::SignSize / 2.0f, [] { return ArtSprites::Sign(false); }});
  // The loop variable is captured by copy, since the drawing runs long after the loop has ended.
  for (HammerColor c : Palette::AllColors)
    all.push_back({ArtSprites::GlyphName(c), 100, [c] { return ArtSprites::Glyph(c); }});
  for (int skin = 0; skin < Palette::SkinCount; ++skin)
    all.push_back({ArtSprites::HammerPictureName(skin), 100, [skin] { return HammerPictures::Draw(skin); }});
  all.push_back({"smile-happy", 100, [] { return ArtSprites::Smile(true); }});
  all.push_back({"smile-sad", 100, [] { return ArtSprites::Smile(false); }});
  all.push_back({"ui-panel", 100, ArtSprites::Panel});
  all.push_back({"ui-circle", 100, ArtSprites::Circle});
  all.push_back({"ui-ring", 100, ArtSprites::Ring});
  all.push_back({"icon-diamond", 100, ArtSprites::DiamondIcon});
  for (const ThemeColors* theme : WaterThemes())
    all.push_back({ArtSprites::WaterName(*theme), 100, [theme] { return ArtSprites::WaterRipples(*theme); }});
  return all;
}

// Writes the count, then name, width, height and pixels for each picture. The pixel length is not
// written: Decode works it out as width x height x 4, so rgba must hold exactly that many bytes.
// Both lists must run in the same order.
std::vector<uint8_t> Encode(const std::vector<Picture>& pictures, const std::vector<std::shared_ptr<Texture>>& textures) {
  BundleBytes out;
  out.PutU32(static_cast<uint32_t>(textures.size()));
  for (size_t i = 0; i < textures.size(); ++i) {
    out.PutString(pictures[i].name);
    out.PutU32(static_cast<uint32_t>(textures[i]->width));
    out.PutU32(static_cast<uint32_t>(textures[i]->height));
    out.PutBytes(textures[i]->rgba.data(), textures[i]->rgba.size());
  }
  return out.bytes();
}

// The cached pictures, when the bundle holds exactly these, in order; empty otherwise.
std::vector<std::shared_ptr<Texture>> Decode(const std::vector<Picture>& pictures, std::vector<uint8_t> bytes) {
  BundleBytes in(std::move(bytes));
  uint32_t count = 0;
  // One mismatch rejects the whole bundle, here and below, so cached and freshly drawn pictures
  // are never mixed.
  if (!in.TakeU32(count) || count != pictures.size()) return {};
  std::vector<std::shared_ptr<Texture>> textures;
  for (const Picture& picture : pictures) {
    std::string name;
    uint32_t width = 0, height = 0;
    // The sides are checked before the resize below relies on them.
    if (!in.TakeString(name, 64) || name != picture.name || !in.TakeU32(width) || !in.TakeU32(height) ||
        width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
      return {};
    auto t = std::make_shared<Texture>();
    t->name = name;
    t->width = static_cast<int>(width);
    t->height = static_cast<int>(height);
    t->rgba.resize(static_cast<size_t>(width) * height * 4);
    if (!in.TakeBytes(t->rgba.data(), t->rgba.size())) return {};
    t->version = 1;
    textures.push_back(std::move(t));
  }
  // Bytes left over mean the bundle was made from a different list.
  if (!in.AtEnd()) return {};
  return textures;
}

}  // namespace

void ArtSprites::RegisterAll() {
  const std::vector<Picture> pictures = Pictures();
  std::vector<std::shared_ptr<Texture>> textures;
  const std::string bundle = BundleName();
  if (std::optional<std::vector<uint8_t>> cached = ArtCache::Read(bundle))
    textures = Decode(pictures, std::move(*cached));
  // An empty list stands for both a cache miss and a rejected bundle. The picture list itself is
  // never empty, so a good bundle can't be mistaken for either.
  if (textures.empty()) {
    // Each drawing call fills its own slot, so the slots must exist beforehand and the calls may
    // finish in any order.
    textures.resize(pictures.size());
    ParallelArt::ForEach(pictures.size(), [&](size_t i) { textures[i] = pictures[i].draw(); });
    // This has to come before the registration loop, which moves the textures away. The result is
    // ignored because the pictures in memory are complete either way.
    ArtCache::Write(bundle, Encode(pictures, textures));
  }
  for (size_t i = 0; i < pictures.size(); ++i)
    Register(pictures[i].name, std::move(textures[i]), pictures[i].pixelsPerUnit);
}

std::shared_ptr<Texture> ArtSprites::WaterTexture(const ThemeColors& theme) {
  const std::string name = WaterName(theme);
  // A sprite that is registered but has no texture counts as missing and is replaced.
  if (std::shared_ptr<Sprite> s = Sprite::Find(name); s && s->texture) return s->texture;
  Register(name, WaterRipples(theme));
  return Sprite::Find(name)->texture;
}

std::shared_ptr<Texture> ArtSprites::Sign(bool plus) {
  SpriteCanvas canvas(SignSize, SignSize);
  const Vector2 c(SignSize * 0.5f);
  Shape2D bar = Shape2D::Box(c, {92, 30}, 16);
  Shape2D sign = plus ? bar.Union(Shape2D::Box(c, {30, 92}, 16)) : bar;
  const Color fill = plus ? Color(0.30f, 0.92f, 0.40f) : Color(1.00f, 0.30f, 0.30f);
  // A white rim inside a dark edge reads on every sky.
  canvas.Fill(sign.Grown(20), kEdge);
  canvas.Fill(sign.Grown(14), Color::white());
  canvas.Fill(sign, fill);
  // A thin highlight along the upper edges: shrinking by 8 brings the top edge down 8 pixels, the
  // copy taken away sits 10 lower, and the 2 pixels between them stay lit.
  canvas.Fill(sign.Grown(-8).Minus(sign.Placed({0, 10}, 0, 1)), Color(1, 1, 1, 0.5f));
  return canvas.ToTexture(plus ? "sign-plus" : "sign-minus");
}

std::shared_ptr<Texture> ArtSprites::Glyph(HammerColor color) {
  std::vector<Vector2> outline = ColorGlyph::Outline(color);
  // The scale is 0.78 x 128, about 100 pixels, so an outline one unit across leaves about 14
  // pixels on each side for the 7-pixel edge.
  Shape2D glyph = Shape2D::Polygon(outline).Placed(Vector2(GlyphSize * 0.5f), 0, GlyphSize * 0.78f, true);
  SpriteCanvas canvas(GlyphSize, GlyphSize);
  canvas.FillOutlined(glyph, Palette::Glyph, kEdge, 7);
  return canvas.ToTexture(GlyphName(color));
}

std::shared_ptr<Texture> ArtSprites::Smile(bool happy) {
  SpriteCanvas canvas(SmileSize, SmileSize);
  const Vector2 c(SmileSize * 0.5f);
  const Color face = happy ? Color(1.00f, 0.84f, 0.22f) : Color(0.62f, 0.78f, 1.00f);
  canvas.FillOutlined(Shape2D::Circle(c, 112), face, kEdge, 8);
  // Taking away the same circle moved right and down leaves a light crescent at the upper left.
  canvas.Fill(Shape2D::Circle(c, 104).Minus(Shape2D::Circle(c + Vector2(10, 12), 104)),
              Color(1, 1, 1, 0.35f));
  const float eyeY = happy ? 100.0f : 108.0f;
  // The side mirrors the features about the centre at x = 128, which puts the eyes at 88 and 168.
  for (float side : {-1.0f, 1.0f}) {
    canvas.Fill(Shape2D::Ellipse({c.x + side * 40, eyeY}, {13, 20}), kEdge);
    // The glint is moved left in both eyes and not mirrored, so the light seems to come from one
    // side.
    canvas.Fill(Shape2D::Circle({c.x + side * 40 - 4, eyeY - 8}, 5), Color::white());
    if (!happy)  // brows raised in the middle
      canvas.Fill(Shape2D::Capsule({c.x + side * 62, eyeY - 30}, {c.x + side * 24, eyeY - 42}, 5), kEdge);
  }
  if (happy) {
    canvas.Fill(Shape2D::Arc({c.x, 138}, 56, 14, 20, 160), kEdge);  // y runs down: 20..160 is the lower half
  } else {
    // With y running down, 215 to 325 degrees is the upper part of the circle, which makes a
    // frown. Its middle lies at 214 - 50 = 164.
    canvas.Fill(Shape2D::Arc({c.x, 214}, 50, 14, 215, 325), kEdge);
    // A tear under the right eye: a round drop joined to a triangle whose tip points up. They are
    // united first so that one outline runs round both.
    canvas.FillOutlined(
        Shape2D::Circle({c.x + 42, eyeY + 44}, 10)
            .Union(Shape2D::Polygon({{c.x + 33, eyeY + 40}, {c.x + 42, eyeY + 20}, {c.x + 51, eyeY + 40}})),
        Color(0.35f, 0.62f, 1.00f), kEdge, 3);
  }
  return canvas.ToTexture(happy ? "smile-happy" : "smile-sad");
}

std::shared_ptr<Texture> ArtSprites::Panel() {
  SpriteCanvas canvas(PanelSize, PanelSize);
  canvas.Fill(Shape2D::Box(Vector2(PanelSize * 0.5f), Vector2(PanelSize * 0.5f - 2), 30), Color::white());
  return canvas.ToTexture("ui-panel");
}

std::shared_ptr<Texture> ArtSprites::Circle() {
  SpriteCanvas canvas(PanelSize, PanelSize);
  // The radius is 64 - 2 = 62, which keeps the circle 2 pixels clear of the texture's border.
  canvas.Fill(Shape2D::Circle(Vector2(PanelSize * 0.5f), PanelSize * 0.5f - 2), Color::white());
  return canvas.ToTexture("ui-circle");
}

std::shared_ptr<Texture> ArtSprites::Ring() {
  SpriteCanvas canvas(PanelSize, PanelSize);
  // The same radius as Circle, so the two line up when laid over each other. The band measure is
  // 0.14 x 128, about 18 pixels.
  canvas.Fill(Shape2D::Ring(Vector2(PanelSize * 0.5f), PanelSize * 0.5f - 2, PanelSize * 0.14f), Color::white());
  return canvas.ToTexture("ui-ring");
}

std::shared_ptr<Texture> ArtSprites::DiamondIcon() {
  SpriteCanvas canvas(IconSize, IconSize);
  // A cut gem seen from the side: the crown (table and two bevels) over the pointed pavilion.
  const float top = 30, girdle = 54, bottom = 112, left = 14, right = 114, mid = 64;
  Shape2D whole =
      Shape2D::Polygon({{left + 22, top}, {right - 22, top}, {right, girdle}, {mid, bottom}, {left, girdle}});
  // The gem spans 14 to 114 across and 30 to 112 down, so 6 pixels of edge still fit the 128-pixel
  // canvas.
  canvas.Fill(whole.Grown(6), kEdge);
  canvas.Fill(whole, Palette::Diamond);
  // The shadow goes over the whole lower part first, and the two translucent facets then lighten
  // the left side of the gem.
  canvas.Fill(Shape2D::Polygon({{left, girdle}, {right, girdle}, {mid, bottom}}), Palette::DiamondShadow);
  canvas.Fill(Shape2D::Polygon({{left + 22, top}, {mid, girdle}, {left, girdle}}), Color(1, 1, 1, 0.45f));
  canvas.Fill(Shape2D::Polygon({{left + 34, girdle}, {mid, girdle}, {mid, bottom}}), Color(1, 1, 1, 0.25f));
  return canvas.ToTexture("icon-diamond");
}

std::shared_ptr<Texture> ArtSprites::WaterRipples(const ThemeColors& theme) {
  SpriteCanvas canvas(WaterSize, WaterSize);
  constexpr float Tau = 2 * Mathf::PI;
  for (int y = 0; y < WaterSize; ++y)
    for (int x = 0; x < WaterSize; ++x) {
      // Whole numbers of waves across the texture, so its edges meet when it is tiled.
      float u = static_cast<float>(x) / WaterSize, v = static_cast<float>(y) / WaterSize;
      // The inner sines bend the waves so they don't look like straight stripes. Their multiples
      // of u and v must be whole numbers too, or a seam would show where the tiles meet.
      float w1 = std::sin(Tau * (2 * u + v) + 1.3f * std::sin(Tau * 3 * v));
      float w2 = std::sin(Tau * (3 * v - u) + 1.1f * std::sin(Tau * (2 * u + v)));
      float w3 = std::sin(Tau * (4 * u - 2 * v) + 0.8f * std::sin(Tau * (u - 3 * v)));
      // The weights add up to 1 + 1 + 0.6 = 2.6, so the division keeps h within -1 to 1.
      float h = (w1 + w2 + 0.6f * w3) / 2.6f;
      // Bright lines where h crosses zero: h = 0 gives 1, h = 0.1 about 0.43 and h = 0.5 only
      // about 0.004. A higher power makes the lines thinner.
      float ridge = std::pow(1.0f - std::fabs(h), 8.0f);
      // The share of the lighter colour runs from 0.55 at h = -1 to 1 at h = 1, so the deep colour
      // never shows unmixed.
      Color base = Color::LerpUnclamped(theme.waterDeep, theme.water, 0.55f + 0.45f * (0.5f + 0.5f * h));
      Color c = Color::LerpUnclamped(base, Color::white(), 0.6f * ridge);
      // Alpha is set to 1 whatever the theme's colours carry.
      canvas.SetPixel(x, y, Color(c.r, c.g, c.b, 1));
    }
  return canvas.ToTexture(WaterName(theme));
}
