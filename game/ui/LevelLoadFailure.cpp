/*
 * Builds the notice for a level that failed to load and moves on from it after a delay. Build lays
 * out the canvas and its labels, then attaches the component that carries the name of the next
 * scene. Start schedules GoOn by name, and GoOn hands that scene to SceneLoader.
 */
#include "game/ui/LevelLoadFailure.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "game/ui/SaveNotice.h"
#include "game/ui/SceneLoader.h"
#include "game/ui/UiElements.h"

using namespace engine;

LevelLoadFailure::LevelLoadFailure() { RegisterMethod(kGoOn, [this] { GoOn(); }); }

LevelLoadFailure* LevelLoadFailure::Build(int level, const std::string& file, const std::string& why,
                                          const std::string& nextScene) {
  RectTransform* canvas = UiElements::Canvas("Level Failure Canvas", 0);
  UiElements::Backdrop("Background", canvas, Color(0.12f, 0.14f, 0.2f));
  UiElements::Label("Title", canvas, {{0.5f, 0.5f}, {0, 260}, {1000, 120}}, "Level " + std::to_string(level) + " could not be loaded",
            64);
  UiElements::Label("File", canvas, {{0.5f, 0.5f}, {0, 120}, {1000, 80}}, file, 36, TextAnchor::MiddleCenter,
            Color(1, 1, 1, 0.85f));
  UiElements::Label("Why", canvas, {{0.5f, 0.5f}, {0, -20}, {1000, 160}}, why, 36, TextAnchor::MiddleCenter,
            Color(1, 0.8f, 0.6f));
  // A next scene "8" reads "Going on to level 8"; an empty name picks the other text.
  UiElements::Label("Next", canvas, {{0.5f, 0.5f}, {0, -220}, {1000, 80}},
            nextScene.empty() ? "No level can be played: see the log" : "Going on to level " + nextScene, 40);
  SaveNotice::Attach(canvas);
  auto* screen = canvas->gameObject()->AddComponent<LevelLoadFailure>();
  // Start decides by this field, so it must be filled in before Start runs.
  screen->nextScene = nextScene;
  return screen;
}

void LevelLoadFailure::Start() {
  // The test keeps the delayed call from handing the loader an empty scene name.
  if (!nextScene.empty()) Invoke(kGoOn, SecondsShown);
}

void LevelLoadFailure::GoOn() {
  Log::Info("Going on to level " + nextScene + " after a level that could not be loaded");
  SceneLoader::Load(nextScene);
}
