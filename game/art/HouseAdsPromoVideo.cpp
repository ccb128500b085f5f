/*
 * Draws a three-second loop frame by frame and encodes it to a video file. Each moving part is a
 * function of the time since the loop began, so no state passes between frames and they can be
 * drawn in any order. Within a frame the layers go from back to front: sky, rings, bell, hammer.
 * Write feeds the frames to the encoder in sequence and gives up at the first failure.
 */
#include "game/art/HouseAdsPromoVideo.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Color.h"
#include "engine/video/VideoEncoder.h"
#include "game/art/Palette.h"
#include "game/art/Shape2D.h"
#include "game/art/SpriteCanvas.h"

using engine::Color;
using engine::Vector2;

namespace {

constexpr float kHitTime = 1.0f;       // the hammer meets the bell
constexpr Vector2 kGrip{105, 222};     // where the hammer is held
constexpr Vector2 kBellHang{232, 42};  // the bell's hook
constexpr float kHandleLength = 150;

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Hammer angle in degrees from pointing straight up, positive towards the bell.
float HammerAngle(float t) {
  if (t < kHitTime) {
    float k = t / kHitTime;
    // Halfway to the blow k³ is only 0.125, so the angle is still -45 + 75 × 0.125, about -35.6.
    return Lerp(-45, 30, k * k * k);  // wound back, then faster and faster into the bell
  }
  // The hammer is back at -45 by t = 2.6 and held there, so the last frame joins the first without
  // a jump.
  float k = std::min(1.0f, (t - kHitTime) / 1.6f);
  return Lerp(30, -45, k * k * (3 - 2 * k));  // and slowly back for the next blow
}

// The bell's swing after the blow, fading out.
float BellAngle(float t) {
  if (t < kHitTime) return 0;
  float s = t - kHitTime;
  // The sine is 0 at the blow, so the swing starts smoothly, and the minus sign sends the bell to
  // the right first, away from the hammer. By the last frame less than one degree is left, so the
  // loop's return to 0 hardly shows.
  return -18 * std::exp(-1.6f * s) * std::sin(s * 9.0f);
}

// With y pointing down, a positive angle turns clockwise on screen.
Vector2 Turned(Vector2 v, float degrees) {
  float r = degrees * 3.14159265f / 180.0f;
  return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}

void DrawSky(SpriteCanvas& canvas) {
  const auto& theme = Palette::Theme(0);
  for (int y = 0; y < canvas.height(); ++y) {
    Color c = Color::Lerp(theme.skyTop, theme.skyBottom, static_cast<float>(y) / (canvas.height() - 1));
    for (int x = 0; x < canvas.width(); ++x) canvas.SetPixel(x, y, c);
  }
  canvas.Fill(Shape2D::Box({160, 236}, {170, 14}), Palette::Track);
}

void DrawBell(SpriteCanvas& canvas, float t) {
  const float angle = BellAngle(t);
  // Drawn around the hook, y down: the bell hangs below it.
  auto at = [&](Vector2 local) { return kBellHang + Turned(local, angle); };
  Shape2D body = Shape2D::Polygon({at({-26, 22}), at({26, 22}), at({42, 88}), at({-42, 88})})
                     .Union(Shape2D::Circle(at({0, 26}), 26));
  // The box needs the angle as well, since `at` turns only its centre.
  Shape2D lip = Shape2D::Box(at({0, 90}), {50, 7}, 5, angle);
  canvas.Fill(Shape2D::Box(kBellHang + Vector2(0, -16), {4, 18}), Palette::Metal);
  canvas.FillOutlined(body, Palette::Gold, Palette::GoldShadow, 3);
  canvas.FillOutlined(lip, Palette::Gold, Palette::GoldShadow, 3);
  canvas.Fill(Shape2D::Circle(at({0, 100}), 9), Palette::GoldShadow);  // the clapper
}

void DrawRings(SpriteCanvas& canvas, float t) {
  if (t < kHitTime) return;
  for (int i = 0; i < 2; ++i) {
    // Each ring lasts 1.2 s and the second starts 0.35 s after the first, so both are gone by t =
    // 2.55, before the loop restarts.
    float s = (t - kHitTime) - i * 0.35f;
    if (s < 0 || s > 1.2f) continue;
    float alpha = 1 - s / 1.2f;
    Color ring = Color(1, 1, 1, 0.85f * alpha);
    canvas.Fill(Shape2D::Arc(kBellHang + Vector2(0, 60), 60 + s * 90, 5, -60, 60), ring);
    canvas.Fill(Shape2D::Arc(kBellHang + Vector2(0, 60), 60 + s * 90, 5, 120, 240), ring);
  }
}

void DrawHammer(SpriteCanvas& canvas, float t) {
  const float angle = HammerAngle(t);
  const Vector2 along = Turned({0, -1}, angle);  // from the grip towards the head
  const Vector2 head = kGrip + along * kHandleLength;
  canvas.FillOutlined(Shape2D::Capsule(kGrip, head, 7), Palette::Wood, Palette::GlyphEdge, 2);
  // The head lies across the handle.
  canvas.FillOutlined(Shape2D::Box(head, {42, 24}, 8, angle), Palette::Main(HammerColor::PINK),
                      Palette::Shadow(HammerColor::PINK), 4);
}

}  // namespace

std::vector<uint8_t> HouseAdsPromoVideo::Frame(int index) {
  const float t = static_cast<float>(index % kFrameCount) / kFramesPerSecond;
  SpriteCanvas canvas(kWidth, kHeight);
  DrawSky(canvas);
  DrawRings(canvas, t);
  DrawBell(canvas, t);
  DrawHammer(canvas, t);
  std::vector<uint8_t> rgba(static_cast<size_t>(kWidth) * kHeight * 4);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      Color c = canvas.Pixel(x, y);
      uint8_t* p = &rgba[(static_cast<size_t>(y) * kWidth + x) * 4];
      // Clamping comes first because a float outside the byte range must not be cast. Adding 0.5
      // rounds to the nearest value: 0.5 becomes 128, not 127.
      p[0] = static_cast<uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255 + 0.5f);
      p[1] = static_cast<uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255 + 0.5f);
      p[2] = static_cast<uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255 + 0.5f);
      p[3] = 255;
    }
  return rgba;
}

bool HouseAdsPromoVideo::Write(const std::string& path, std::string& error, const std::atomic<bool>* stop) {
  engine::VideoEncoder encoder;
  bool ok = encoder.Open(path, kWidth, kHeight, kFramesPerSecond);
  for (int i = 0; ok && i < kFrameCount; ++i) {
    if (stop && stop->load()) {
      error = "stopped before it was finished";
      return false;
    }
    // The frame's buffer is a temporary, so the pointer is valid only until this call returns.
    ok = encoder.AddFrame(Frame(i).data());
  }
  if (ok) ok = encoder.Finish();
  if (!ok) error = encoder.error();
  return ok;
}
