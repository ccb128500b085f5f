/*
 * Paints a flat picture of one hammer skin by stacking simple 2D shapes and turning the canvas
 * into a texture. The skin number picks a builder, which returns an ordered list of pieces; Paint
 * tilts, scales and draws them in that order, so a later piece covers an earlier one. Draw paints
 * the same list twice, first to measure the hammer and then to fit it. Nothing is kept between
 * calls.
 */
#include "game/art/HammerPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/math/Mathf.h"
#include "game/art/Palette.h"
#include "game/art/SpriteCanvas.h"

using namespace engine;

namespace {

// One painted piece, in hammer units: y up, the grip at the origin, about one unit long.
struct Piece {
  Shape2D shape;
  Color fill;
  bool shine = false;  // a light band along its top edge
};

using Pieces = std::vector<Piece>;

// `round` is a share of the half width here, while in Block it is a length in hammer units. The
// default 0.6 on a half width of 0.045 gives corners of radius 0.027.
Shape2D Bar(float x, float y0, float y1, float halfWidth, float round = 0.6f) {
  return Shape2D::Box({x, (y0 + y1) * 0.5f}, {halfWidth, (y1 - y0) * 0.5f}, halfWidth * round);
}

Shape2D Block(float x, float y, float halfX, float halfY, float round = 0.02f) {
  return Shape2D::Box({x, y}, {halfX, halfY}, round);
}

Pieces ClassicMallet(const Color& head, const Color& handle, const Color& detail) {
  return {{Bar(0, -0.14f, 0.74f, 0.045f), handle},
          {Block(0, 0.80f, 0.25f, 0.13f, 0.05f), head, true},
          {Block(-0.19f, 0.80f, 0.03f, 0.14f, 0.01f), detail},
          {Block(0.19f, 0.80f, 0.03f, 0.14f, 0.01f), detail}};
}

Pieces Sledgehammer(const Color& head, const Color& handle, const Color& detail) {
  return {{Bar(0, -0.16f, 0.78f, 0.035f), handle},
          {Bar(0, -0.16f, 0.14f, 0.05f), detail},
          {Block(0, 0.86f, 0.27f, 0.10f, 0.02f), head, true},
          {Block(-0.29f, 0.86f, 0.035f, 0.12f, 0.015f), detail},
          {Block(0.29f, 0.86f, 0.035f, 0.12f, 0.015f), detail}};
}

// The last block spans x -0.07 to 0.07 and hides the gap between the head, which ends at 0.02, and
// the blade, which starts at 0.06, so it has to come after both.
Pieces AxeHammer(const Color& head, const Color& handle, const Color& detail) {
  return {{Bar(0, -0.14f, 0.76f, 0.04f), handle},
          {Shape2D::Polygon({{0.06f, 0.74f}, {0.30f, 0.58f}, {0.38f, 0.80f}, {0.30f, 1.02f}, {0.06f, 0.86f}}),
           detail, true},
          {Block(-0.14f, 0.80f, 0.16f, 0.09f, 0.03f), head, true},
          {Block(0, 0.80f, 0.07f, 0.12f, 0.02f), head}};
}

Pieces MaceHammer(const Color& head, const Color& handle, const Color& detail) {
  Pieces p = {{Bar(0, -0.14f, 0.66f, 0.045f), handle}};
  for (int i = 0; i < 8; ++i) {
    // The half step turns the eight spikes off the axes, to 22.5, 67.5, 112.5 degrees and so on,
    // so none points straight down the handle.
    float a = Mathf::PI * 2 * (static_cast<float>(i) + 0.5f) / 8;
    Vector2 dir(std::cos(a), std::sin(a)), side(-dir.y, dir.x), c(0, 0.80f);
    p.push_back(
        {Shape2D::Polygon({c + dir * 0.12f + side * 0.06f, c + dir * 0.30f, c + dir * 0.12f - side * 0.06f}),
         detail});
  }
  // Goes last to bury the bases of the spikes: their corners lie about 0.134 from the centre,
  // inside the radius of 0.17, while the tips at 0.30 stand 0.13 clear.
  p.push_back({Shape2D::Circle({0, 0.80f}, 0.17f), head, true});
  return p;
}

Pieces SqueakyHammer(const Color& head, const Color& handle, const Color& detail) {
  return {{Bar(0, -0.12f, 0.62f, 0.065f, 0.8f), handle},
          {Shape2D::Capsule({-0.20f, 0.76f}, {0.20f, 0.76f}, 0.17f), head, true},
          {Block(-0.09f, 0.76f, 0.025f, 0.18f, 0.02f), detail},
          {Block(0.09f, 0.76f, 0.025f, 0.18f, 0.02f), detail},
          {Shape2D::Ellipse({-0.36f, 0.76f}, {0.04f, 0.14f}), detail},
          {Shape2D::Ellipse({0.36f, 0.76f}, {0.04f, 0.14f}), detail}};
}

Pieces StoneClub(const Color& head, const Color& handle, const Color& detail) {
  // Joined into one shape so that Paint draws a single edge round the lump; three separate circles
  // would show their edges across each other.
  Shape2D lump = Shape2D::Circle({0, 0.72f}, 0.19f)
                     .Union(Shape2D::Circle({0.09f, 0.86f}, 0.15f))
                     .Union(Shape2D::Circle({-0.08f, 0.92f}, 0.12f));
  return {{Shape2D::Polygon({{-0.04f, -0.14f}, {0.04f, -0.14f}, {0.075f, 0.56f}, {-0.075f, 0.56f}}), handle},
          {lump, head, true},
          {Block(0, 0.55f, 0.10f, 0.03f, 0.02f), detail},
          {Block(0, 0.49f, 0.09f, 0.025f, 0.02f), detail}};
}

Pieces GoldenWarHammer(const Color& head, const Color& handle, const Color& detail) {
  return {{Bar(0, -0.16f, 0.80f, 0.035f), handle},
          {Block(0, 0.0f, 0.05f, 0.025f, 0.01f), detail},
          {Block(0, 0.40f, 0.05f, 0.025f, 0.01f), detail},
          {Shape2D::Polygon({{-0.14f, 0.92f}, {-0.14f, 0.76f}, {-0.44f, 0.84f}}), detail},
          {Shape2D::Polygon({{-0.05f, 0.92f}, {0.05f, 0.92f}, {0.0f, 1.12f}}), detail},
          {Block(0, 0.84f, 0.15f, 0.10f, 0.02f), head, true},
          {Block(0.19f, 0.84f, 0.05f, 0.13f, 0.02f), detail, true}};
}

Pieces CrystalHammer(const Color& head, const Color& handle, const Color& detail) {
  Pieces p = {{Bar(0, -0.14f, 0.70f, 0.04f), handle},
              {Shape2D::Polygon({{-0.34f, 0.82f},
                                 {-0.20f, 0.96f},
                                 {0.20f, 0.96f},
                                 {0.34f, 0.82f},
                                 {0.20f, 0.68f},
                                 {-0.20f, 0.68f}}),
               head, true},
              {Shape2D::Polygon({{-0.06f, 0.95f}, {0.0f, 1.10f}, {0.06f, 0.95f}}), head},
              {Shape2D::Polygon({{0.09f, 0.94f}, {0.16f, 1.04f}, {0.17f, 0.93f}}), head},
              {Block(0, 0.66f, 0.08f, 0.03f, 0.015f), detail}};
  // Facet lines across the crystal, lighter than its body.
  Color facet(1, 1, 1, 0.45f);
  // The alpha of 0.45 makes Paint leave out the dark edge, which at 5 pixels would be wider than
  // the line itself, only 0.016 units across.
  p.push_back({Shape2D::Capsule({-0.20f, 0.96f}, {-0.10f, 0.68f}, 0.008f), facet});
  p.push_back({Shape2D::Capsule({0.20f, 0.96f}, {0.10f, 0.68f}, 0.008f), facet});
  return p;
}

Pieces PiecesOf(int skin) {
  const Color head = Palette::Main(HammerColor::PINK);
  const Color handle = Palette::HammerHandle(skin);
  const Color detail = Palette::HammerDetail(skin);
  switch (skin) {
    case 0:
      return ClassicMallet(head, handle, detail);
    case 1:
      return Sledgehammer(head, handle, detail);
    case 2:
      return AxeHammer(head, handle, detail);
    case 3:
      return MaceHammer(head, handle, detail);
    case 4:
      return SqueakyHammer(head, handle, detail);
    case 5:
      return StoneClub(head, handle, detail);
    case 6:
      return GoldenWarHammer(head, handle, detail);
    default:
      return CrystalHammer(head, handle, detail);
  }
}

// Paints the pieces with hammer point (0, 0) at `offset`, `scale` pixels per hammer unit.
SpriteCanvas Paint(const Pieces& pieces, const Vector2& offset, float scale, int size) {
  constexpr float kTilt = 40;  // degrees, head towards the upper right
  constexpr float kEdge = 5;   // pixels of dark edge
  SpriteCanvas canvas(size, size);
  for (const Piece& piece : pieces) {
    Shape2D placed = piece.shape.Placed(offset, kTilt, scale, true);
    if (piece.fill.a < 1)
      canvas.Fill(placed, piece.fill);  // see-through marks get no edge
    else
      canvas.FillOutlined(placed, piece.fill, Palette::GlyphEdge, kEdge);
    if (piece.shine) {
      // The shape shrunk by 0.025, minus a copy of itself lowered by 0.05, leaves a strip just
      // under the top: below a flat top at y 0.93 it runs from 0.88 to 0.905. It is cut in hammer
      // units before placing, so it tilts with the piece.
      Shape2D band = piece.shape.Grown(-0.025f).Minus(piece.shape.Placed({0, -0.05f}, 0, 1));
      canvas.Fill(band.Placed(offset, kTilt, scale, true), Color(1, 1, 1, 0.45f));
    }
  }
  return canvas;
}

}  // namespace

std::shared_ptr<Texture> HammerPictures::Draw(int skin) {
  skin = std::clamp(skin, 0, Palette::SkinCount - 1);
  const Pieces pieces = PiecesOf(skin);
  // A first painting measures where the hammer lands; the second fits it into the picture, centred
  // with a margin, whatever the skin's shape.
  // The draft is small: half the scale, in a picture of the final size, leaves room for any skin.
  constexpr float kFirstScale = 75, kMargin = 14;
  constexpr int kDraftSize = Size;
  const Vector2 firstOffset(kDraftSize * 0.5f, kDraftSize * 0.6f);
  SpriteCanvas draft = Paint(pieces, firstOffset, kFirstScale, kDraftSize);
  // The box starts inside out, so the first painted pixel sets both corners. If nothing is
  // painted, the extent stays negative and `k` falls back to 1.
  Vector2 lo(kDraftSize), hi(0);
  for (int y = 0; y < kDraftSize; ++y)
    for (int x = 0; x < kDraftSize; ++x)
      if (draft.Pixel(x, y).a > 0.01f) {
        lo = glm::min(lo, Vector2(x, y));
        // A pixel covers the span from x to x + 1, so a lone pixel measures 1 and not 0.
        hi = glm::max(hi, Vector2(x + 1, y + 1));
      }
  float extent = std::max(hi.x - lo.x, hi.y - lo.y);
  // The longer side is fitted to 256 - 2 × 14 = 228 pixels: an extent of 114 gives k = 2 and a
  // final scale of 150.
  float k = extent > 0 ? (Size - 2 * kMargin) / extent : 1.0f;
  // The hammer grows about its grip, so the box centre's distance from the grip grows by k too.
  // With k = 2 and a box centre at x 150, the offset is 128 - 2 × (150 - 128) = 84, and the centre
  // lands at 84 + 44 = 128.
  Vector2 offset = Vector2(Size * 0.5f) - k * ((lo + hi) * 0.5f - firstOffset);
  SpriteCanvas canvas = Paint(pieces, offset, kFirstScale * k, Size);
  char name[16];
  std::snprintf(name, sizeof name, "hammer-%02d", skin);
  return canvas.ToTexture(name);
}
