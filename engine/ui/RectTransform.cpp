#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform* RectTransform::Create(const std::string& name, Transform* parent) {
  return GameObject::Create(name, parent)->AddComponent<RectTransform>();
}

RectTransform* RectTransform::Of(GameObject* go) {
  if (auto* rt = go->GetComponent<RectTransform>()) return rt;
  return go->AddComponent<RectTransform>();
}

Canvas* RectTransform::DrivingCanvas() const {
  Canvas* c = GetComponent<Canvas>();
  return c && c->isRootCanvas() ? c : nullptr;
}

RectTransform* RectTransform::ParentRect() const {
  Transform* p = transform()->parent();
  return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

Vector2 RectTransform::size() {
  if (Canvas* c = DrivingCanvas()) return c->size();
  RectTransform* parent = ParentRect();
  Vector2 parentSize = parent ? parent->size() : Vector2(0, 0);
  return parentSize * (anchorMax - anchorMin) + sizeDelta;
}

Rect RectTransform::rect() {
  Vector2 s = size();
  return Rect(-pivot.x * s.x, -pivot.y * s.y, s.x, s.y);
}

Rect RectTransform::LaidOutRect() const {
  return Rect(-pivot.x * laidOutSize_.x, -pivot.y * laidOutSize_.y, laidOutSize_.x, laidOutSize_.y);
}

Vector2 RectTransform::AnchorReference(const RectTransform* parent) const {
  // The point of the parent's rectangle this element's pivot is anchored to, in the parent's space.
  if (!parent) return Vector2(0, 0);
  Vector2 anchor = anchorMin + (anchorMax - anchorMin) * pivot;
  return (anchor - parent->pivot) * parent->laidOutSize_;
}

void RectTransform::SyncUnder(RectTransform* parent, bool mayBeDriven) {
  if (Canvas* c = mayBeDriven ? DrivingCanvas() : nullptr) {
    c->Drive();
    laidOutSize_ = c->size();
    return;
  }
  // The parent was laid out just before, so its size is current and need not be worked out again.
  laidOutSize_ = (parent ? parent->laidOutSize_ : Vector2(0, 0)) * (anchorMax - anchorMin) + sizeDelta;
  Transform* t = transform();
  Vector2 reference = AnchorReference(parent);
  Vector3 local = t->localPosition();
  Vector2 local2(local.x, local.y);
  // Adopt a move made through the Transform: a tween or SetParent keeping the world place (which may
  // leave the local position as it was, so a new parent with the world place unchanged counts too).
  // A new parent that moved the element on screen keeps anchoredPosition instead, as SetParent
  // without keeping the world place does in the phone engine. Before the first sync, a Transform
  // already moved off the origin counts as a move.
  bool moved;
  if (!synced_)
    moved = local2 != Vector2(0, 0);
  else if (local2 != syncedLocal_)
    moved = true;
  else
    moved = syncedParent_.get() != t->parent() && glm::length(t->position() - syncedWorld_) < 1e-3f;
  if (moved) anchored_ = local2 - reference;
  Vector2 wanted = reference + anchored_;
  if (wanted != local2) t->SetLocalPosition(Vector3(wanted, local.z));
  Remember(wanted);
}

void RectTransform::Remember(Vector2 local) {
  synced_ = true;
  syncedLocal_ = local;
  if (Transform* parent = transform()->parent(); syncedParent_.get() != parent) syncedParent_ = parent;
  syncedWorld_ = transform()->position();
}

void RectTransform::Refresh() {
  std::vector<RectTransform*> chain;
  for (Transform* t = transform(); t; t = t->parent())
    if (auto* rt = t->gameObject()->GetComponent<RectTransform>()) chain.push_back(rt);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->SyncSelf();
}

Vector2 RectTransform::anchoredPosition() {
  Refresh();
  return anchored_;
}

void RectTransform::StretchToParent() {
  anchorMin = Vector2(0, 0);
  anchorMax = Vector2(1, 1);
  sizeDelta = Vector2(0, 0);
  SetAnchoredPosition(Vector2(0, 0));
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
  if (DrivingCanvas()) return;  // a root canvas sits where the screen is
  RectTransform* parent = ParentRect();
  if (parent) parent->Refresh();
  laidOutSize_ = (parent ? parent->laidOutSize_ : Vector2(0, 0)) * (anchorMax - anchorMin) + sizeDelta;
  anchored_ = p;
  Vector2 wanted = AnchorReference(parent) + p;
  Vector3 local = transform()->localPosition();
  transform()->SetLocalPosition(Vector3(wanted, local.z));
  Remember(wanted);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) {
  Refresh();
  Rect r = LaidOutRect();
  const Matrix4x4& m = transform()->localToWorldMatrix();
  const Vector2 local[4] = {
      {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
  for (int i = 0; i < 4; ++i) corners[i] = Vector3(m * Vector4(local[i], 0, 1));
}

Rect RectTransform::GetScreenRect() {
  Vector3 c[4];
  GetWorldCorners(c);
  float xMin = c[0].x, xMax = c[0].x, yMin = c[0].y, yMax = c[0].y;
  for (int i = 1; i < 4; ++i) {
    xMin = std::min(xMin, c[i].x);
    xMax = std::max(xMax, c[i].x);
    yMin = std::min(yMin, c[i].y);
    yMax = std::max(yMax, c[i].y);
  }
  return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

Vector2 RectTransform::GetScreenCenter() {
  Refresh();
  Vector4 centre = transform()->localToWorldMatrix() * Vector4(LaidOutRect().center(), 0, 1);
  return Vector2(centre.x, centre.y);
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint, bool refresh) {
  if (refresh) Refresh();
  // Undo the element's placement in the screen plane (x and y axes and origin of its world matrix).
  const Matrix4x4& m = transform()->localToWorldMatrix();
  Vector2 ax(m[0].x, m[0].y), ay(m[1].x, m[1].y), origin(m[3].x, m[3].y);
  float det = ax.x * ay.y - ay.x * ax.y;
  if (std::fabs(det) < 1e-12f) return false;
  Vector2 d = screenPoint - origin;
  Vector2 local((d.x * ay.y - ay.x * d.y) / det, (ax.x * d.y - d.x * ax.y) / det);
  return LaidOutRect().Contains(local);
}

}  // namespace engine
