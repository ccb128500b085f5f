/*
 * Shows a banner strip on its own overlay canvas and switches it on and off through the active
 * flag of the canvas object. The constructor places the strip from the position and leaves it
 * inactive until Show. The later calls first check that the canvas or image still exists, so they
 * do nothing once it has been destroyed.
 */
#include "sdk/ads/TestBanner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/ui/RectTransform.h"
#include "sdk/ads/AdUiParts.h"

namespace sdk {

using namespace engine;

namespace {

// The anchor of a banner position: columns left, centre, right; rows bottom, middle, top.
Vector2 AnchorOf(BannerPosition p) {
  // The y value grows upward: TopRight gives {1, 1} and BottomRight {1, 0}.
  switch (p) {
    case BannerPosition::TopLeft: return {0, 1};
    case BannerPosition::TopCenter: return {0.5f, 1};
    case BannerPosition::TopRight: return {1, 1};
    case BannerPosition::CenterLeft: return {0, 0.5f};
    case BannerPosition::Centered: return {0.5f, 0.5f};
    case BannerPosition::CenterRight: return {1, 0.5f};
    case BannerPosition::BottomLeft: return {0, 0};
    case BannerPosition::BottomCenter: return {0.5f, 0};
    case BannerPosition::BottomRight: return {1, 0};
  }
  // Reached only by a value outside the enumerators, which is placed at the bottom centre.
  return {0.5f, 0};
}

}  // namespace

TestBanner::TestBanner(const std::string& adUnitId, BannerPosition position) : position_(position) {
  Canvas* canvas = AdUiParts::OverlayCanvas("TestBanner", kSortingOrder);
  canvas_ = canvas;
  Vector2 anchor = AnchorOf(position);
  RectTransform* rect = AdUiParts::Element("Strip", canvas, anchor, anchor, {0, 0}, {1080, 150});
  // A banner is a view over the game: presses on it do not reach the game's buttons below.
  strip_ = AdUiParts::Panel(rect, Color::clear(), true);
  AdUiParts::Label(AdUiParts::Stretched("Caption", rect), "Test banner " + adUnitId, 40);
  canvas->gameObject()->SetActive(false);
}

TestBanner::~TestBanner() {
  if (!canvas_ || !World::HasCurrent()) return;
  // Hidden first, because Destroy leaves the objects in place until the end of the frame, and a
  // paused world does not get there.
  canvas_->gameObject()->SetActive(false);
  Destroy(canvas_->gameObject());
}

void TestBanner::SetBackgroundColor(const Color& color) {
  if (Image* image = strip_.get()) image->SetColor(color);
}

void TestBanner::Show() {
  if (Canvas* c = canvas_.get()) c->gameObject()->SetActive(true);
}

void TestBanner::Hide() {
  if (Canvas* c = canvas_.get()) c->gameObject()->SetActive(false);
}

bool TestBanner::visible() const {
  Canvas* c = canvas_.get();
  return c && c->gameObject()->activeSelf();
}

}  // namespace sdk
