/*
 * Loads two scenes in turn that both build the services, and checks that the set made by the first
 * survives and that the second leaves no twins behind.
 */
#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/scenes/ServicesPrefab.h"
#include "game/core/EventManager.h"
#include "game/core/GameEssentials.h"
#include "game/core/SavedData.h"
#include "game/ui/SoundHapticManager.h"

using namespace engine;

TEST(ServicesPrefab, MadeOnceAndKeptAcrossLoadsWithEveryClip) {
  PlayerPrefs::Use(nullptr);
  // These pointers are static and outlive a world, so one left by an earlier test in the same
  // process could pass for a service that is already there.
  EventManager::m_Instance = nullptr;
  GameEssentials::instance = nullptr;
  SavedData::instance = nullptr;
  SoundHapticManager::instance = nullptr;
  World world;
  world.SetBuildList({{"Menu", [] { ServicesPrefab::BuildAll(); }}, {"1", [] { ServicesPrefab::BuildAll(); }}});
  world.LoadSceneNow(0);
  GameEssentials* first = GameEssentials::instance.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->sd.get(), SavedData::instance.get());
  EXPECT_EQ(first->SHM.get(), SoundHapticManager::instance.get());
  EXPECT_NE(first->SHM->bellHit, nullptr);
  EXPECT_EQ(first->SHM->m_ClipLevel.size(), 3u);
  SceneManager::LoadScene(1);
  world.Frame(1.0 / 60.0);
  world.Frame(1.0 / 60.0);
  // Both checks are needed: the pointer shows that the first object was kept, the counts that no
  // second one lives beside it.
  EXPECT_EQ(GameEssentials::instance.get(), first);
  EXPECT_EQ(FindObjectsOfType<GameEssentials>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<SavedData>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<SoundHapticManager>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<EventManager>().size(), 1u);
  EXPECT_EQ(SavedData::instance.get(), first->sd.get());  // the twin never took over
}
