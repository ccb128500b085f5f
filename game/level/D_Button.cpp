#include "game/level/D_Button.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tween.h"

using namespace engine;

void D_Button::Start() {
  Transform* button = transform();
  if (button->childCount() < 2) return;  // MoveDown names the missing cap
  if (Renderer* renderer = button->GetChild(1)->GetComponent<Renderer>())
    renderer->PrepareCopyOf(renderer->sharedMaterial());
}

void D_Button::MoveDown() {
  Transform* button = transform();
  if (button->childCount() < 2) {
    Log::Error("D_Button on '" + gameObject()->name + "' has no cap (child 1) to press");
    return;
  }
  Transform* cap = button->GetChild(1);
  cap->DOLocalMoveY(-0.15f, 0.25f).SetEase(Ease::Linear);
  // The renderer's own copy: buttons share their cap material, and only this one is pressed.
  if (Renderer* renderer = cap->GetComponent<Renderer>())
    renderer->material()->SetColorMain(Color(1, 0, 0, 1));
  else
    Log::Error("D_Button on '" + gameObject()->name + "' has a cap without a renderer to turn red");
}
