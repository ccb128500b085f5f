/*
 * Turns canvas graphics into textured triangles in screen pixels and queues them in a shared
 * batch. Draw sets the GL state and projection, then sends each graphic down the image or text
 * path, where local corners are transformed and flattened to z 0. Text is fitted to its box, then
 * laid out and placed by a label routine that the stats overlay shares. With depth testing off,
 * overlap is settled by drawing order alone, so the batch is flushed before the halo draws.
 */
#include "engine/render/gl/UiRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/RenderTexture.h"
#include "engine/core/Transform.h"
#include "engine/render/gl/FontAtlas.h"
#include "engine/render/gl/FrameStats.h"
#include "engine/render/gl/GpuTextureCache.h"
#include "engine/render/gl/QuadBatch.h"
#include "engine/render/gl/TextHalo.h"
#include "engine/render/gl/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

QuadBatch::Vertex V(const Vector3& p, Vector2 uv, const Color& c) { return {p, uv, c}; }

// The weights add up to 1, so white gives 1, pure red 0.3 and yellow 0.89; alpha plays no part.
float Luminance(const Color& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

}  // namespace

void UiRenderer::Draw(int screenWidth, int screenHeight) {
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha has its own source factor, GL_ONE, so an opaque target stays opaque: alpha 0.5 over 1
  // gives 0.5 + 0.5 = 1, where GL_SRC_ALPHA would leave 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  screen_ = glm::ortho(0.0f, static_cast<float>(screenWidth), 0.0f, static_cast<float>(screenHeight), -10000.0f, 10000.0f);
  p_.batch.Begin(screen_);
  for (Graphic* g : Canvas::GraphicsInDrawOrder()) {
    if (auto* image = dynamic_cast<Image*>(g))
      DrawImage(*image);
    else if (auto* text = dynamic_cast<Text*>(g))
      DrawText(*text);
  }
  p_.batch.Flush();
  // Clearing the depth buffer obeys this mask, so leaving it off would stop later depth clears.
  // The depth test and culling stay off, and blending on, after the return.
  glDepthMask(GL_TRUE);
}

void UiRenderer::DrawImage(Image& image) {
  const Color c = image.DrawColor();
  if (c.a <= 0.001f) return;
  // The outline comes as fractions of the draw rectangle; fewer than three points enclose no area.
  const std::vector<Vector2> fan = image.FillShape();
  if (fan.size() < 3) return;
  const Rect r = image.DrawRect();
  const Matrix4x4& m = image.transform()->localToWorldMatrix();
  // V runs downwards: the bottom edge takes 1 and the top 0. Without a sprite texture these stay,
  // and the white texture leaves the plain colour.
  float u0 = 0, u1 = 1, vBottom = 1, vTop = 0;
  unsigned texture = p_.textures.white();
  if (const Sprite* s = image.sprite.get(); s && s->texture) {
    const float tw = static_cast<float>(s->texture->width), th = static_cast<float>(s->texture->height);
    u0 = s->rect.x / tw;
    u1 = s->rect.xMax() / tw;
    // In a texture 256 high, a sprite at y 64 and 64 high gets vBottom 0.75 and vTop 0.5.
    vBottom = 1 - s->rect.y / th;  // rows are stored top first
    vTop = 1 - s->rect.yMax() / th;
    texture = p_.textures.Get(s->texture);
  }
  // A live picture (a video's frames) covers the whole rectangle and wins over the sprite.
  if (image.renderTexture) {
    u0 = 0, u1 = 1, vBottom = 1, vTop = 0;
    texture = p_.textures.Get(image.renderTexture);
    image.renderTexture->MarkUploaded();
  }
  p_.batch.SetTexture(texture);
  auto vertex = [&](Vector2 f) {
    Vector3 p = Vector3(m * Vector4(r.x + f.x * r.width, r.y + f.y * r.height, 0, 1));
    p.z = 0;
    return V(p, {u0 + f.x * (u1 - u0), vBottom + f.y * (vTop - vBottom)}, c);
  };
  const QuadBatch::Vertex first = vertex(fan[0]);
  QuadBatch::Vertex previous = vertex(fan[1]);
  // Every triangle shares the first point, so a fan of n points gives n - 2 triangles; this fills
  // the shape only if all of it can be seen from that point.
  for (size_t i = 2; i < fan.size(); ++i) {
    QuadBatch::Vertex next = vertex(fan[i]);
    p_.batch.Triangle(first, previous, next);
    previous = next;
  }
}

int UiRenderer::FittedSize(const FontAtlas& font, const Text& text, Vector2 box) {
  if (!text.resizeTextForBestFit) return text.fontSize;
  // Lays the text out anew at each size, from the largest down. With a range of 10 to 40 it tries
  // 40 to 11; 10 is returned unmeasured, so text may still overflow at the minimum. The half unit
  // absorbs rounding.
  for (int size = text.resizeTextMaxSize; size > text.resizeTextMinSize; --size) {
    TextLayout::Block b = TextLayout::Set(font, text.text, static_cast<float>(size), text.lineSpacing, box.x);
    if (b.size.y <= box.y + 0.5f && b.widestWord <= box.x + 0.5f) return size;
  }
  return text.resizeTextMinSize;
}

void UiRenderer::DrawText(Text& text) {
  if (text.text.empty()) return;
  const Color c = text.DrawColor();
  if (c.a <= 0.001f) return;
  RectTransform* rt = text.rectTransform();
  if (!rt) return;
  const Rect box = rt->rect();
  const Matrix4x4& m = text.transform()->localToWorldMatrix();
  // The length of the matrix's y column is the vertical scale, which turns the label size into
  // pixels: size 30 at scale 1 is 30 and takes the small atlas, at scale 1.5 it is 45 and takes
  // the large one.
  const float pixelsPerUnit = glm::length(Vector3(m[1]));
  const int size = FittedSize(*p_.large.atlas, text, box.size());
  const Font& font = static_cast<float>(size) * pixelsPerUnit <= 40 ? p_.small : p_.large;
  DrawLabel(font, text.text, static_cast<float>(size), box, text.alignment, c, m, text.lineSpacing,
            Luminance(c) > 0.55f);
}

void UiRenderer::DrawLabel(const Font& font, const std::string& text, float size, Rect box, TextAnchor anchor,
                           const Color& color, const Matrix4x4& toScreen, float lineSpacing, bool shadow) {
  const int a = static_cast<int>(anchor);
  // Relies on the anchors being numbered in rows of three from the upper left: 5 gives column 2,
  // row 1, which is right and middle.
  const int column = a % 3, row = a / 3;
  TextLayout::Block block = TextLayout::Set(*font.atlas, text, size, lineSpacing, box.width, column, box.width);
  // Box-relative placement: the block's top edge by row (upper, middle, lower).
  const float top = row == 0 ? box.yMax() : row == 1 ? box.center().y + block.size.y * 0.5f : box.y + block.size.y;
  const float left = box.x;
  p_.batch.SetTexture(font.texture, QuadBatch::Kind::Coverage);
  auto emit = [&](Vector2 offset, const Color& c) {
    auto at = [&](float x, float y) {
      Vector3 p = Vector3(toScreen * Vector4(left + x + offset.x, top + y + offset.y, 0, 1));
      p.z = 0;
      return p;
    };
    for (const TextQuad& q : block.quads)
      p_.batch.Quad(V(at(q.min.x, q.min.y), q.uvMin, c), V(at(q.max.x, q.min.y), {q.uvMax.x, q.uvMin.y}, c),
                    V(at(q.max.x, q.max.y), q.uvMax, c), V(at(q.min.x, q.max.y), {q.uvMin.x, q.uvMax.y}, c));
  };
  if (shadow) {
    // A soft drop shadow and a thin dark outline: light text stays legible over the white track.
    // One pass draws what the shadow's copy and the outline's eight offset copies would.
    const Vector2 drop(size * 0.03f, -size * 0.07f);
    // The outline is at least one label unit wide. At size 40 it is 1.4 and the drop (1.2, -2.8),
    // so each quad grows by 2.8 on every side to hold both.
    const float o = std::max(size * 0.035f, 1.0f);
    const float grow = std::max({o, std::fabs(drop.x), std::fabs(drop.y)});
    p_.batch.Flush();  // what came before lies under the halo
    p_.halo.Begin(screen_, font.texture, Color(0.08f, 0.1f, 0.22f));
    auto at = [&](float x, float y) {
      Vector3 p = Vector3(toScreen * Vector4(left + x, top + y, 0, 1));
      p.z = 0;
      return p;
    };
    for (const TextQuad& q : block.quads) {
      const Vector2 extent = q.max - q.min;
      // An empty quad has no ink, and its extent would be a zero divisor below.
      if (extent.x <= 0 || extent.y <= 0) continue;
      const Vector2 perUnit = (q.uvMax - q.uvMin) / extent;  // atlas coordinates per label unit, signed
      // The corners are sorted because v may fall as y rises; the rectangle holds the glyph's own
      // part of the atlas, without the margin.
      const Vector4 rect(std::min(q.uvMin.x, q.uvMax.x), std::min(q.uvMin.y, q.uvMax.y),
                         std::max(q.uvMin.x, q.uvMax.x), std::max(q.uvMin.y, q.uvMax.y));
      const Vector4 reach(o * perUnit.x, o * perUnit.y, drop.x * perUnit.x, drop.y * perUnit.y);
      const Vector2 lo = q.min - Vector2(grow), hi = q.max + Vector2(grow);
      // Position and atlas corners widen by the same distance, so the glyph keeps its place and
      // scale inside the larger quad.
      const Vector2 uvLo = q.uvMin - grow * perUnit, uvHi = q.uvMax + grow * perUnit;
      auto corner = [&](float x, float y, float u, float v) {
        return TextHalo::Vertex{at(x, y), {u, v}, rect, reach, color.a};
      };
      p_.halo.Quad(corner(lo.x, lo.y, uvLo.x, uvLo.y), corner(hi.x, lo.y, uvHi.x, uvLo.y),
                   corner(hi.x, hi.y, uvHi.x, uvHi.y), corner(lo.x, hi.y, uvLo.x, uvHi.y));
    }
    // The halo has to be drawn before the batch next flushes, or it would cover the glyphs queued
    // below.
    p_.halo.Flush();
  }
  emit(Vector2(0, 0), color);
}

void UiRenderer::DrawStatsOverlay(int screenWidth, int screenHeight, const FrameStats& stats) {
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  screen_ = glm::ortho(0.0f, static_cast<float>(screenWidth), 0.0f, static_cast<float>(screenHeight), -1.0f, 1.0f);
  p_.batch.Begin(screen_);
  char line[256];
  // Output longer than the buffer is cut off, still terminated; a zero frame time shows 0 fps
  // instead of dividing by it.
  std::snprintf(line, sizeof line, "frame %.2f ms (%.0f fps)\nupdate %.2f ms\ndraw %.2f ms\ndraw calls %d", stats.frameMs,
                stats.frameMs > 0 ? 1000.0 / stats.frameMs : 0.0, stats.updateMs, stats.drawMs, stats.drawCalls);
  const float size = 15;
  // Hangs 8 pixels below the top edge: at height 1080 the box spans y 982 to 1072, and the panel
  // adds 4 above and below.
  const Rect box(8, static_cast<float>(screenHeight) - 8 - 90, 230, 90);
  p_.batch.SetTexture(p_.textures.white());
  const Color back(0, 0, 0, 0.6f);
  p_.batch.Quad(V({box.x - 4, box.y - 4, 0}, {0, 0}, back), V({box.xMax(), box.y - 4, 0}, {0, 0}, back),
                V({box.xMax(), box.yMax() + 4, 0}, {0, 0}, back), V({box.x - 4, box.yMax() + 4, 0}, {0, 0}, back));
  // The box is already in screen pixels, hence the identity matrix.
  DrawLabel(p_.overlay, line, size, box, TextAnchor::UpperLeft, Color(0.7f, 1, 0.7f), Matrix4x4(1.0f), 1.1f, false);
  p_.batch.Flush();
}

}  // namespace engine
