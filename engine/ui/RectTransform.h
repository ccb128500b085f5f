#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

// The rectangle of a UI object, laid out inside its parent's rectangle as in the phone engine:
// anchors are fractions of the parent's rectangle (equal anchors pin a point, different ones stretch),
// `pivot` is the fraction of this rectangle that sits at the anchored position and that scale and
// rotation turn about, `sizeDelta` is the size beyond the anchors' span. Units are canvas units: the
// canvas's reference pixels (see Canvas), so a layout reads the same on any screen.
//
// anchoredPosition and the Transform's local position (x, y) are kept in step: moving the Transform
// (a tween, SetParent keeping the world place) moves the element and changes anchoredPosition; a change
// of anchors, pivot or the parent's size keeps anchoredPosition and moves the local position. Local scale and
// rotation are the Transform's own. A root canvas drives its Transform so that world space is screen pixels;
// world positions of UI objects are therefore pixels from the bottom-left. Layout is brought up to date when
// the element wakes, at the start of every frame (for the active objects of live canvases) and whenever a
// rectangle or anchoredPosition is read; after changing anchors or sizes in the middle of a frame, read one
// of those before reading the raw localPosition.
class RectTransform : public Component {
 public:
  // A new object with a RectTransform, the way UI objects are made.
  static RectTransform* Create(const std::string& name, Transform* parent = nullptr);
  // The object's RectTransform, added if it has none.
  static RectTransform* Of(GameObject* go);

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100, 100};

  Vector2 anchoredPosition();
  void SetAnchoredPosition(Vector2 p);
  // Fills the parent's rectangle exactly: anchors at its corners, no size or offset of its own.
  void StretchToParent();
  // Width and height in canvas units.
  Vector2 size();
  // The rectangle in this object's local space (the pivot at the origin).
  Rect rect();

  // The four corners in world space, which for a screen-space canvas is pixels: bottom-left,
  // top-left, top-right, bottom-right.
  void GetWorldCorners(Vector3 corners[4]);
  // The pixels the element covers on the screen (the bounding box when it is rotated).
  Rect GetScreenRect();
  // The centre of the rectangle in pixels, where the autopilot presses a button.
  Vector2 GetScreenCenter();
  // Tests the point in the element's own plane, so rotated and scaled elements hit exactly; an element
  // scaled to zero contains nothing. Without `refresh` it trusts the layout already made this frame
  // (Canvas::LayoutAll), which lets a hit test over many elements lay each out only once.
  bool ContainsScreenPoint(Vector2 screenPoint, bool refresh = true);

  // The nearest canvas at or above this object.
  Canvas* canvas() const;
  // Brings this element and its parents up to date with the screen, the anchors and the Transforms.
  void Refresh();

 protected:
  void EngineAwake() override { Refresh(); }

 private:
  friend class Canvas;
  // Lays this element out; its parent must be laid out already.
  void SyncSelf() { SyncUnder(ParentRect(), true); }
  // The same with the parent's rect transform already known (the layout pass walks down the tree);
  // only an element with no parent rect can be a root canvas that the screen drives.
  void SyncUnder(RectTransform* parent, bool mayBeDriven);
  Vector2 AnchorReference(const RectTransform* parent) const;
  Rect LaidOutRect() const;
  Canvas* DrivingCanvas() const;
  RectTransform* ParentRect() const;

  void Remember(Vector2 local);

  Vector2 anchored_{0, 0};
  Vector2 laidOutSize_{0, 0};  // size() as of the last layout
  // What the Transform looked like when it last matched anchored_, to tell who moved it since.
  Vector2 syncedLocal_{0, 0};
  Ref<Transform> syncedParent_;
  Vector3 syncedWorld_{0, 0, 0};
  bool synced_ = false;
};

}  // namespace engine
