#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/math/Color.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

// Text drawn in the 3D world on its object's XY plane: labels of the multiplier cubes and the marks
// of the strength tester's column. `anchor` places the block of text around the object's position,
// `alignment` lines up its lines; `characterSize` scales the glyphs of `fontSize` (0: the font's own
// size) into world units.
class TextMesh : public Component {
 public:
  std::string text;
  float characterSize = 1;
  int fontSize = 0;
  TextAnchor anchor = TextAnchor::UpperLeft;
  TextAlignment alignment = TextAlignment::Left;
  float lineSpacing = 1;

  const Color& color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }

 protected:
  void EngineBecameLive() override { DrawList::Join(this, DrawList::Kind::Text, drawSlot_); }
  void EngineBecameDormant() override { DrawList::Leave(drawSlot_); }

 private:
  Color color_ = Color::white();
  int drawSlot_ = -1;
};

}  // namespace engine
