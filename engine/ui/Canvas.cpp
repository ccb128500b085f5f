#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The world's live canvases, so drawing and hit tests need no scan of every object. At the start
// of each frame it lays them out, so game code reading a UI Transform sees the current layout.
struct LiveCanvases : Subsystem {
  static constexpr SubsystemOrder kFrameOrder = SubsystemOrder::Registry;

  std::vector<Ref<Canvas>> list;
  void OnInput() override { Canvas::LayoutAll(); }
};

void CollectGraphics(GameObject* go, const Canvas* group, std::vector<Graphic*>& out) {
  if (go->isDestroyed() || !go->activeSelf()) return;
  if (Canvas* c = go->GetComponent<Canvas>(); c && c != group) {
    if (!c->isLive()) return;        // a disabled canvas hides what it holds
    if (c->overrideSorting) return;  // drawn as a group of its own
  }
  for (auto& c : go->components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isLive()) out.push_back(g);
  Transform* t = go->transform();
  for (int i = 0; i < t->childCount(); ++i) CollectGraphics(t->GetChild(i)->gameObject(), group, out);
}

// A canvas below a disabled canvas is hidden with it, even when it sorts on its own.
bool AncestorCanvasesLive(const Canvas* c) {
  for (Transform* t = c->transform()->parent(); t; t = t->parent())
    if (auto* above = t->gameObject()->GetComponent<Canvas>(); above && !above->isLive()) return false;
  return true;
}

bool Near(const Vector3& a, const Vector3& b) { return glm::length(a - b) <= 1e-4f * (1 + glm::length(b)); }

}  // namespace

bool Canvas::isRootCanvas() const {
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (t->gameObject()->GetComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
  return root;
}

float Canvas::scaleFactor() {
  Canvas* root = rootCanvas();
  if (root != this) return root->scaleFactor();
  float logWidth = std::log2(static_cast<float>(Screen::width()) / std::max(1.0f, referenceResolution.x));
  float logHeight = std::log2(static_cast<float>(Screen::height()) / std::max(1.0f, referenceResolution.y));
  return std::exp2(Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight));
}

Vector2 Canvas::size() {
  if (!isRootCanvas()) return RectTransform::Of(gameObject())->size();
  return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / scaleFactor();
}

void Canvas::Drive() {
  if (!isRootCanvas()) return;
  float s = scaleFactor();
  Vector3 centre(Screen::width() * 0.5f, Screen::height() * 0.5f, 0);
  Transform* t = transform();
  if (!t->parent()) {
    // Written only on a change, so an idle UI does not look moved to anyone watching change stamps.
    if (t->localPosition() != centre) t->SetLocalPosition(centre);
    if (t->localRotation() != Quaternion(1, 0, 0, 0)) t->SetLocalRotation(Quaternion(1, 0, 0, 0));
    if (t->localScale() != Vector3(s)) t->SetLocalScale(Vector3(s));
    return;
  }
  // A canvas kept under some other object still covers the screen, whatever its parent does.
  if (!Near(t->position(), centre)) t->SetPosition(centre);
  if (std::fabs(std::fabs(glm::dot(t->rotation(), Quaternion(1, 0, 0, 0))) - 1) > 1e-6f)
    t->SetRotation(Quaternion(1, 0, 0, 0));
  Vector3 parentScale = t->parent()->lossyScale();
  for (int i = 0; i < 3; ++i) parentScale[i] = parentScale[i] == 0 ? 1 : parentScale[i];
  Vector3 wanted = Vector3(s) / parentScale;
  if (!Near(t->localScale(), wanted)) t->SetLocalScale(wanted);
}

void Canvas::EngineAwake() { RectTransform::Of(gameObject()); }

void Canvas::EngineBecameLive() {
  auto& list = World::Current().Get<LiveCanvases>().list;
  auto at = std::upper_bound(list.begin(), list.end(), GetInstanceID(),
                             [](uint64_t id, const Ref<Canvas>& c) { return c && id < c->GetInstanceID(); });
  list.insert(at, Ref<Canvas>(this));
}

void Canvas::EngineBecameDormant() {
  if (auto* live = World::Current().Find<LiveCanvases>())
    std::erase_if(live->list, [this](const Ref<Canvas>& c) { return !c || c.get() == this; });
}

void Canvas::LayoutTree(GameObject* go, RectTransform* parent) {
  if (go->isDestroyed() || !go->activeSelf()) return;
  auto* rt = go->GetComponent<RectTransform>();
  if (rt) rt->SyncUnder(parent, parent == nullptr);
  Transform* t = go->transform();
  for (int i = 0; i < t->childCount(); ++i) LayoutTree(t->GetChild(i)->gameObject(), rt);
}

void Canvas::LayoutAll() {
  auto* live = World::Current().Find<LiveCanvases>();
  if (!live) return;
  std::vector<Canvas*> roots;
  for (auto& c : live->list)
    if (c && c->isLive() && c->isRootCanvas()) roots.push_back(c.get());
  for (Canvas* c : roots) LayoutTree(c->gameObject(), nullptr);
}

std::vector<Canvas*> Canvas::SortedCanvases() {
  std::vector<Canvas*> out;
  if (!World::HasCurrent()) return out;
  if (auto* live = World::Current().Find<LiveCanvases>())
    for (auto& c : live->list)
      if (c && c->isLive() && c->StartsDrawGroup() && AncestorCanvasesLive(c.get())) out.push_back(c.get());
  std::stable_sort(out.begin(), out.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() {
  std::vector<Graphic*> out;
  for (Canvas* c : SortedCanvases()) CollectGraphics(c->gameObject(), c, out);
  return out;
}

}  // namespace engine
