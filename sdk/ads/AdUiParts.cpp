/*
 * Assembles the test ads' interface from engine components. OverlayCanvas makes the root, Element
 * and Stretched add rectangles beneath a parent, and Panel, Label and ButtonWithLabel put visible
 * components on a rectangle made that way.
 */
#include "sdk/ads/AdUiParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace sdk {

using namespace engine;

Canvas* AdUiParts::OverlayCanvas(const std::string& name, int sortingOrder) {
  RectTransform* root = RectTransform::Create(name);
  auto* canvas = root->gameObject()->AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  // Applied to the root object, so an ad on this canvas outlives a scene change.
  DontDestroyOnLoad(root->gameObject());
  return canvas;
}

RectTransform* AdUiParts::Element(const std::string& name, Component* parent, Vector2 anchor, Vector2 pivot,
                                  Vector2 position, Vector2 size) {
  RectTransform* rt = RectTransform::Create(name, parent->transform());
  // With both anchors at one point, sizeDelta is the element's full size rather than an addition
  // to the parent's.
  rt->anchorMin = rt->anchorMax = anchor;
  rt->pivot = pivot;
  rt->sizeDelta = size;
  rt->SetAnchoredPosition(position);
  return rt;
}

RectTransform* AdUiParts::Stretched(const std::string& name, Component* parent) {
  RectTransform* rt = RectTransform::Create(name, parent->transform());
  rt->StretchToParent();
  return rt;
}

Image* AdUiParts::Panel(RectTransform* rect, const Color& color, bool takesPresses) {
  auto* image = rect->gameObject()->AddComponent<Image>();
  image->SetColor(color);
  image->raycastTarget = takesPresses;
  return image;
}

Text* AdUiParts::Label(RectTransform* rect, const std::string& text, int fontSize, const Color& color,
                       TextAnchor alignment) {
  auto* label = rect->gameObject()->AddComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->SetColor(color);
  label->alignment = alignment;
  // Text lets presses through, so pressing a button's caption still reaches the image behind it.
  label->raycastTarget = false;
  return label;
}

Button* AdUiParts::ButtonWithLabel(RectTransform* rect, const Color& face, const std::string& caption, int fontSize) {
  Image* image = Panel(rect, face, true);
  auto* button = rect->gameObject()->AddComponent<Button>();
  button->targetGraphic = image;
  // The caption sits on a child filling the button, so Label's default alignment centres it on the
  // face.
  Label(Stretched("Caption", rect), caption, fontSize);
  return button;
}

}  // namespace sdk
