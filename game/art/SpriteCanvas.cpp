/*
 * Paints distance-described shapes into a float buffer and converts the result to an 8-bit
 * texture. Colours are multiplied by alpha on the way in, which lets Fill blend with one formula,
 * and divided by it again when read through Pixel. Fill settles whole blocks with one distance and
 * leaves the blocks near an edge to Coverage. Paint order matters, since a later shape covers
 * earlier ones, while ToTexture leaves the canvas as it was.
 */
#include "game/art/SpriteCanvas.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {
constexpr int kSamples = 4;             // per side of a pixel
constexpr float kHalfDiagonal = 0.71f;  // a pixel lies wholly on one side of an edge this far from its centre

// Clamps first, so blended values slightly outside 0..1 can't wrap round in the byte; 0.5 becomes
// 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

SpriteCanvas::SpriteCanvas(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), Vector4(0)) {}

void SpriteCanvas::Clear(const Color& c) {
  std::fill(pixels_.begin(), pixels_.end(), Vector4(c.r * c.a, c.g * c.a, c.b * c.a, c.a));
}

float SpriteCanvas::Coverage(const Shape2D& shape, int x, int y) {
  // Pixel (x, y) spans x to x + 1, so its centre lies half a pixel in. One distance there settles
  // pixels away from the edge without the 16 samples.
  float d = shape.DistanceAt({x + 0.5f, y + 0.5f});
  if (d <= -kHalfDiagonal) return 1;
  if (d >= kHalfDiagonal) return 0;
  int inside = 0;
  for (int sy = 0; sy < kSamples; ++sy)
    for (int sx = 0; sx < kSamples; ++sx) {
      // The samples sit at the centres of a 4 x 4 grid, at 0.125, 0.375, 0.625 and 0.875 of the
      // pixel.
      Vector2 p(x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples);
      if (shape.DistanceAt(p) < 0) ++inside;
    }
  return static_cast<float>(inside) / (kSamples * kSamples);
}

void SpriteCanvas::Fill(const Shape2D& shape, const Color& color) {
  // The bounds get a pixel of margin and are cut to the canvas. A shape wholly outside leaves x0 >
  // x1 or y0 > y1, and the loops don't run.
  const int x0 = std::max(0, static_cast<int>(std::floor(shape.min.x)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(shape.min.y)) - 1);
  const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(shape.max.x)) + 1);
  const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(shape.max.y)) + 1);
  const Vector4 source(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
  auto paint = [&](int x, int y, float cover) {
    Vector4& dst = pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
    // Scaling all four components is right for premultiplied colour. White of alpha 0.5 over half
    // a pixel becomes 0.25 throughout; on opaque black that leaves grey 0.25 and alpha 0.25 + 0.75
    // = 1.
    Vector4 src = source * cover;
    dst = src + dst * (1.0f - src.w);  // source over, premultiplied
  };
  // Blocks of pixels far from every edge are wholly in or out, which one distance at their centre
  // tells (the distance never overstates): only blocks an edge crosses are measured pixel by pixel.
  constexpr int kBlock = 8;
  // Half a block's diagonal plus half a pixel's, about 6.37 pixels.
  const float blockReach = kBlock * 0.5f * 1.4143f + kHalfDiagonal;
  for (int by = y0; by <= y1; by += kBlock)
    for (int bx = x0; bx <= x1; bx += kBlock) {
      const int ex = std::min(bx + kBlock - 1, x1), ey = std::min(by + kBlock - 1, y1);
      // Blocks cut short at the right or bottom use their own centre; being smaller, they still
      // lie within blockReach.
      float d = shape.DistanceAt({(bx + ex + 1) * 0.5f, (by + ey + 1) * 0.5f});
      if (d >= blockReach) continue;
      const bool inside = d <= -blockReach;
      for (int y = by; y <= ey; ++y)
        for (int x = bx; x <= ex; ++x) {
          float cover = inside ? 1.0f : Coverage(shape, x, y);
          if (cover > 0) paint(x, y, cover);
        }
    }
}

void SpriteCanvas::FillOutlined(const Shape2D& shape, const Color& fill, const Color& outline, float width) {
  // The grown shape is painted whole, not as a ring, so it has to come first, and a translucent
  // fill lets the outline colour show through.
  Fill(shape.Grown(width), outline);
  Fill(shape, fill);
}

void SpriteCanvas::SetPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // Replaces the pixel with its alpha instead of blending, in the buffer's premultiplied form.
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] =
      Vector4(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
}

Color SpriteCanvas::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  const Vector4& p = pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
  // At alpha 0 no colour can be recovered, and the division below would fail.
  if (p.w <= 0) return Color::clear();
  return Color(p.x / p.w, p.y / p.w, p.z / p.w, p.w);
}

std::shared_ptr<Texture> SpriteCanvas::ToTexture(const std::string& name) const {
  const size_t count = pixels_.size();
  std::vector<Color> straight(count);
  std::vector<uint8_t> known(count);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      size_t i = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
      straight[i] = Pixel(x, y);
      known[i] = straight[i].a > 0 ? 1 : 0;
    }
  // Clear pixels next to the picture take its colours (alpha stays 0), so texture filtering at the
  // edges blends towards the picture's own colour instead of pulling in black.
  for (int pass = 0; pass < 4; ++pass) {
    // A pass reads `known` and marks `next`, so it spreads colour by just one pixel in all eight
    // directions. Marking `known` directly would let colour run along the scan order within a
    // single pass.
    std::vector<uint8_t> next = known;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        size_t i = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
        if (known[i]) continue;
        Vector3 sum(0);
        int n = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
            size_t j = static_cast<size_t>(ny) * static_cast<size_t>(width_) + static_cast<size_t>(nx);
            if (!known[j]) continue;
            sum += Vector3(straight[j].r, straight[j].g, straight[j].b);
            ++n;
          }
        if (n == 0) continue;
        // The mean of the known neighbours: one red and one blue give (0.5, 0, 0.5).
        sum /= static_cast<float>(n);
        straight[i] = Color(sum.x, sum.y, sum.z, 0);
        next[i] = 1;
      }
    known = std::move(next);
  }
  auto t = std::make_shared<Texture>();
  t->name = name;
  t->width = width_;
  t->height = height_;
  t->rgba.resize(count * 4);
  for (size_t i = 0; i < count; ++i) {
    t->rgba[i * 4] = ToByte(straight[i].r);
    t->rgba[i * 4 + 1] = ToByte(straight[i].g);
    t->rgba[i * 4 + 2] = ToByte(straight[i].b);
    t->rgba[i * 4 + 3] = ToByte(straight[i].a);
  }
  t->version = 1;
  return t;
}
