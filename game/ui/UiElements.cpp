/*
 * Builds UI objects in code so that screens need no prepared layouts. Element and FullScreen make
 * the bare rectangles, and the other helpers add a picture, text or button on top. Each returns
 * the new component, which callers go on to adjust or use as a parent for further elements.
 */
#include "game/ui/UiElements.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Sprite.h"
#include "game/art/ArtSprites.h"

using namespace engine;

// An empty name means no sprite. A name not found makes the game's art register itself, followed
// by one more lookup, so callers need not register anything beforehand.
std::shared_ptr<Sprite> UiElements::SpriteNamed(const std::string& name) {
  if (name.empty()) return nullptr;
  if (!Sprite::Find(name)) ArtSprites::RegisterAll();
  return Sprite::Find(name);
}

RectTransform* UiElements::Element(const std::string& name, Component* parent, const Place& at) {
  RectTransform* rt = RectTransform::Create(name, parent->transform());
  // Both anchors share one point, so the element keeps the given size instead of stretching with
  // its parent.
  rt->anchorMin = rt->anchorMax = at.anchor;
  rt->pivot = at.pivot;
  rt->sizeDelta = at.size;
  rt->SetAnchoredPosition(at.position);
  return rt;
}

RectTransform* UiElements::FullScreen(const std::string& name, Component* parent) {
  RectTransform* rt = RectTransform::Create(name, parent->transform());
  rt->StretchToParent();
  return rt;
}

// Creates a root object without a parent. Sizes and positions placed under it are in units of a
// 1080 by 1920 portrait screen; the pause menu's 920 wide plate, for example, leaves 80 on each
// side.
RectTransform* UiElements::Canvas(const std::string& name, int sortingOrder) {
  RectTransform* rect = RectTransform::Create(name);
  auto* canvas = rect->gameObject()->AddComponent<engine::Canvas>();
  canvas->referenceResolution = Vector2(1080, 1920);
  canvas->sortingOrder = sortingOrder;
  return rect;
}

Image* UiElements::Picture(const std::string& name, Component* parent, const Place& at, const Color& color,
                           const std::string& sprite, bool blocks) {
  Image* image = Element(name, parent, at)->gameObject()->AddComponent<Image>();
  image->SetColor(color);
  // Without a sprite name the image is a plain rectangle of its colour.
  image->sprite = SpriteNamed(sprite);
  image->raycastTarget = blocks;
  return image;
}

Image* UiElements::Backdrop(const std::string& name, Component* parent, const Color& color) {
  Image* image = FullScreen(name, parent)->gameObject()->AddComponent<Image>();
  image->SetColor(color);
  return image;  // a raycast target: presses on a shown panel go no further
}

Text* UiElements::Label(const std::string& name, Component* parent, const Place& at, const std::string& text,
                        int fontSize, TextAnchor alignment, const Color& color) {
  Text* label = Element(name, parent, at)->gameObject()->AddComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->alignment = alignment;
  label->SetColor(color);
  // Lets a press on a caption reach the button face beneath it.
  label->raycastTarget = false;
  return label;
}

Button* UiElements::TextButton(const std::string& name, Component* parent, const Place& at,
                               const Color& color, const std::string& caption, int fontSize) {
  Image* face = Element(name, parent, at)->gameObject()->AddComponent<Image>();
  face->SetColor(color);
  face->sprite = SpriteNamed("ui-panel");
  auto* button = face->gameObject()->AddComponent<Button>();
  button->targetGraphic = face;
  // An empty caption creates no label at all, so a caller can add its own without having two.
  if (!caption.empty()) Label("Label", face, {{0.5f, 0.5f}, {0, 0}, at.size}, caption, fontSize);
  return button;
}

// Returns the number's label, not the row, so the caller can update the count. In a 300 by 100
// place the icon is 80 wide and centred at x 40; the text starts at 96, after a gap of 16, and
// gets the remaining 204.
Text* UiElements::DiamondCount(const std::string& name, Component* parent, const Place& at, int fontSize) {
  RectTransform* row = Element(name, parent, at);
  float icon = at.size.y * 0.8f;
  Picture("Icon", row, {{0, 0.5f}, {icon / 2, 0}, {icon, icon}}, Color::white(), "icon-diamond");
  // The last pair puts the pivot at the left middle, so the x position is the text's left edge.
  return Label("Count", row, {{0, 0.5f}, {icon + 16, 0}, {at.size.x - icon - 16, at.size.y}, {0, 0.5f}}, "0",
               fontSize, TextAnchor::MiddleLeft);
}
