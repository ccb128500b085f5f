#pragma once
// A small RGBA canvas for procedural pictures. Shapes are painted over what is there with their pixel
// coverage measured by sampling 4 x 4 points in each pixel that an edge crosses, so edges stay smooth
// when the picture is scaled. Coordinates are pixels from the top-left corner, y down, the way the
// texture stores its rows.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/math/Color.h"
#include "game/art/Shape2D.h"

class SpriteCanvas {
 public:
  SpriteCanvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  void Clear(const engine::Color& color);
  // Paints `color` (its alpha included) over the canvas where the shape is.
  void Fill(const Shape2D& shape, const engine::Color& color);
  // The shape with an edge of `outline` colour `width` pixels wide around it.
  void FillOutlined(const Shape2D& shape, const engine::Color& fill, const engine::Color& outline,
                    float width);
  // Overwrites one pixel, for patterns computed pixel by pixel.
  void SetPixel(int x, int y, const engine::Color& color);
  engine::Color Pixel(int x, int y) const;  // straight (not premultiplied) alpha

  // Fraction of pixel (x, y) the shape covers, 0..1.
  static float Coverage(const Shape2D& shape, int x, int y);

  std::shared_ptr<engine::Texture> ToTexture(const std::string& name) const;

 private:
  int width_, height_;
  std::vector<engine::Vector4> pixels_;  // premultiplied, rows top to bottom
};
