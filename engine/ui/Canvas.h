#pragma once
// engine/ui: the UI model: canvases, rect transforms, images, texts, buttons, hit testing and the
// event system.

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace engine {

class Graphic;
class RectTransform;

// A screen-space canvas: the root of a UI tree, covering the whole screen and drawn over the 3D view.
//
// Scaling, as the phone engine's canvas scaler does with "scale with screen size": layouts are made
// for `referenceResolution` (1080x1920 portrait) and the canvas is scaled by
//   2 ^ lerp(log2(screen width / reference width), log2(screen height / reference height), match)
// so `matchWidthOrHeight` 0 keeps the reference width exactly (the canvas grows or shrinks in height
// with the screen's shape; our default, the phone engine's too), 1 keeps the height, 0.5 splits the
// difference. On a 540x960 screen every match gives a factor of 0.5.
//
// Draw order, which is also hit-test order from the top: canvases by `sortingOrder` (then creation),
// and within a canvas the hierarchy depth first, parents before children, earlier siblings first.
// A canvas below another canvas is laid out like any element; with `overrideSorting` it is drawn as a
// canvas of its own `sortingOrder`, otherwise in its place within the parent canvas. A disabled
// canvas draws nothing and takes no presses.
class Canvas : public Component {
 public:
  int sortingOrder = 0;
  bool overrideSorting = false;  // for a canvas below another canvas
  Vector2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0;

  // No canvas above this one.
  bool isRootCanvas() const;
  Canvas* rootCanvas();
  // Screen pixels per canvas unit (the root canvas's).
  float scaleFactor();
  // The canvas's size in canvas units: the screen divided by the scale factor.
  Vector2 size();

  // Every live graphic of every live canvas, back to front.
  static std::vector<Graphic*> GraphicsInDrawOrder();
  // Live canvases that start a draw group (roots and overriding ones), back to front.
  static std::vector<Canvas*> SortedCanvases();

  // Engine-internal: places a root canvas's Transform so that world space is screen pixels (origin at
  // the bottom-left, scaled by the scale factor). Called whenever a rectangle below it is read.
  void Drive();
  // Engine-internal: lays out the active elements of every live canvas, parents first.
  static void LayoutAll();

 protected:
  void EngineAwake() override;
  void EngineBecameLive() override;
  void EngineBecameDormant() override;

 private:
  static void LayoutTree(GameObject* go, RectTransform* parent);
  bool StartsDrawGroup() const { return isRootCanvas() || overrideSorting; }
};

}  // namespace engine
