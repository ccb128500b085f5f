/*
 * Gives drawn elements their rectangle, final colour and hit test. Waking ensures a RectTransform
 * exists, and both the colour and the hit test resolve the canvas groups above the object at the
 * time of the call, so group changes need no notification.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::EngineAwake() { RectTransform::Of(gameObject()); }

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

Color Graphic::DrawColor() const {
  Color c(color_.r * tint.r, color_.g * tint.g, color_.b * tint.b, color_.a * tint.a);
  c.a *= CanvasGroup::Resolve(gameObject()).alpha;
  return c;
}

bool Graphic::IsRaycastHit(Vector2 screenPoint, bool refresh) const {
  if (!raycastTarget || !isLive()) return false;
  RectTransform* rt = rectTransform();
  // The group walk up the parents comes last, so it runs only for graphics that contain the point.
  return rt && rt->ContainsScreenPoint(screenPoint, refresh) && CanvasGroup::Resolve(gameObject()).blocksRaycasts;
}

}  // namespace engine
