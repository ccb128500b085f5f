#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
class Button;
class Canvas;
class Component;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace sdk {

// The few UI pieces the test ads are drawn with, in canvas units of the 1080x1920 reference.
struct AdUiParts {
  // A root canvas of its own, kept across scene loads, drawn at `sortingOrder`.
  static engine::Canvas* OverlayCanvas(const std::string& name, int sortingOrder);
  static engine::RectTransform* Element(const std::string& name, engine::Component* parent, engine::Vector2 anchor,
                                        engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size);
  static engine::RectTransform* Stretched(const std::string& name, engine::Component* parent);
  static engine::Image* Panel(engine::RectTransform* rect, const engine::Color& color, bool takesPresses);
  static engine::Text* Label(engine::RectTransform* rect, const std::string& text, int fontSize,
                             const engine::Color& color = engine::Color::white(),
                             engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
  static engine::Button* ButtonWithLabel(engine::RectTransform* rect, const engine::Color& face,
                                         const std::string& caption, int fontSize);
};

}  // namespace sdk
