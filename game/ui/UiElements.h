#pragma once
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"

// Building blocks of the menus and panels, laid out in canvas units of the 1080x1920 portrait
// reference with anchors as fractions of the parent.
class UiElements {
 public:
  struct Place {
    engine::Vector2 anchor{0.5f, 0.5f};
    engine::Vector2 position{0, 0};
    engine::Vector2 size{100, 100};
    engine::Vector2 pivot{0.5f, 0.5f};
  };

  static engine::RectTransform* Element(const std::string& name, engine::Component* parent, const Place& at);
  static engine::RectTransform* FullScreen(const std::string& name, engine::Component* parent);
  // A screen-space canvas on the reference resolution; later sorting orders draw on top.
  static engine::RectTransform* Canvas(const std::string& name, int sortingOrder);
  // Pictures take no presses, unless `blocks` (a panel's backdrop stops presses reaching below).
  static engine::Image* Picture(const std::string& name, engine::Component* parent, const Place& at,
                                const engine::Color& color, const std::string& sprite = "",
                                bool blocks = false);
  static engine::Image* Backdrop(const std::string& name, engine::Component* parent,
                                 const engine::Color& color);
  static engine::Text* Label(const std::string& name, engine::Component* parent, const Place& at,
                             const std::string& text, int fontSize,
                             engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                             const engine::Color& color = engine::Color::white());
  // A rounded button with a centred caption (its child "Label").
  static engine::Button* TextButton(const std::string& name, engine::Component* parent, const Place& at,
                                    const engine::Color& color, const std::string& caption, int fontSize);
  // A diamond icon with a number to its right; returns the number.
  static engine::Text* DiamondCount(const std::string& name, engine::Component* parent, const Place& at,
                                    int fontSize);
  static std::shared_ptr<engine::Sprite> SpriteNamed(const std::string& name);
};
