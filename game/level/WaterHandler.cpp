/*
 * Gives the water the texture at the game master's theme index, if there is one, then changes its
 * tiling every frame.
 */
#include "game/level/WaterHandler.h"

#include "engine/core/Time.h"
#include "game/core/GameMaster.h"

using namespace engine;

void WaterHandler::Start() {
  GameMaster* gm = GameMaster::instance.get();
  if (!gm || !water) return;
  size_t theme = static_cast<size_t>(gm->randomSkybox);
  if (theme < gm->waterTextures.size()) water->material()->SetTexture("_MainTex", gm->waterTextures[theme]);
}

void WaterHandler::Update() {
  if (!water) return;
  // Starting from 1, the scale reaches 1.3 after 60 seconds.
  tempVector += Vector2(0.005f, 0.005f) * Time::deltaTime;
  water->material()->SetTextureScale("_MainTex", tempVector);
}
