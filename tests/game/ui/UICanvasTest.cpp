/*
 * Builds a menu scene with two canvases, loads an empty scene over it, and checks by name which
 * canvas is still there.
 */
#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UICanvas.h"

using namespace engine;

namespace {

// Only the canvas that carries the marker outlives a scene load.
TEST(UICanvas, KeepsItsCanvasAcrossSceneLoads) {
  World world;
  world.SetBuildList({{"Menu",
                       [] {
                         // Both objects are made the same way, so the UICanvas component is the
                         // one difference that can explain the outcome.
                         for (const char* name : {"Kept", "Dropped"}) {
                           RectTransform* rect = RectTransform::Create(name);
                           rect->gameObject()->AddComponent<Canvas>();
                           if (std::string(name) == "Kept") rect->gameObject()->AddComponent<UICanvas>();
                         }
                       }},
                      {"1", [] {}}});
  world.LoadSceneNow(0);
  // The load is carried out by the next frame, and the scene name is asserted before a missing
  // object counts as proof.
  world.LoadScene("1");
  world.Frame(1.0 / 60.0);
  ASSERT_EQ(world.activeSceneName(), "1");
  EXPECT_NE(FindGameObject("Kept"), nullptr);
  EXPECT_EQ(FindGameObject("Dropped"), nullptr);
}

}  // namespace
