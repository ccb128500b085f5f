#pragma once
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// A UI label drawn in its rectangle with the engine's font. Sizes are canvas units.
class Text : public Graphic {
 public:
  Text() { SetColor(Color::FromBytes(50, 50, 50)); }  // the phone engine's default dark grey

  std::string text;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;
  // With best fit the renderer picks the largest size in [min, max] at which the text fits the box.
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
};

}  // namespace engine
