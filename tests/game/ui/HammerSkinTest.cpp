/*
 * Checks how a hammer holder turns the equipped skin into what it shows: the active model, that
 * model's material and colour, and the holder's scale. Holders are put together by hand from eight
 * bare models, next to the saved data and event bus they depend on. A holder that already exists
 * follows a new skin on the UpdateHammer event, while one made after the skin was equipped has it
 * after its first frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/EventManager.h"
#include "game/core/SavedData.h"
#include "game/player/CameraFollow.h"
#include "game/ui/HammerSkin.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

class Hammers : public WorldFixture {
 protected:
  void SetUp() override {
    PlayerPrefs::Use(nullptr);
    EventManager::m_Instance = nullptr;
    SavedData::instance = nullptr;
    CameraFollow::instance = nullptr;
    GameObject::Create("bus")->AddComponent<EventManager>();
    saved = GameObject::Create("services")->AddComponent<SavedData>();
  }
  HammerSkin* MakeHolder(const std::string& name) {
    world.BeginBuild();
    auto* holder = GameObject::Create(name)->AddComponent<HammerSkin>();
    for (int skin = 0; skin < 8; ++skin) {
      auto* model = GameObject::Create("model" + std::to_string(skin), holder->transform());
      holder->m_Hammers.emplace_back(model);
      holder->m_Meshs.emplace_back(model->AddComponent<Renderer>());
      // The index in every list is the skin id. The three colours share a name per skin but are
      // separate objects, so comparing pointers tells them apart.
      for (auto* set : {&holder->m_MaterialPinks, &holder->m_MaterialBlues, &holder->m_MaterialYellows})
        set->push_back(std::make_shared<Material>("Toon", "skin" + std::to_string(skin)));
    }
    world.EndBuild();
    return holder;
  }
  SavedData* saved = nullptr;
};

TEST_F(Hammers, EquippingASkinShowsItsModelOnEveryHolder) {
  HammerSkin* back = MakeHolder("back");
  HammerSkin* hand = MakeHolder("hand");
  Frames(1);
  EXPECT_TRUE(back->m_Hammers[0]->activeSelf());
  saved->EquipHammer(3);
  EventManager::TriggerEvent("UpdateHammer");
  for (HammerSkin* holder : {back, hand})
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(holder->m_Hammers[i]->activeSelf(), i == 3) << i;
}

TEST_F(Hammers, MaterialAndColourActOnTheEquippedModelOnly) {
  saved->EquipHammer(4);
  HammerSkin* holder = MakeHolder("hand");
  Frames(1);
  holder->UpdateMaterial(HammerColor::BLUE);
  EXPECT_EQ(holder->m_Meshs[4]->sharedMaterial(), holder->m_MaterialBlues[4]);
  // MakeHolder gives the renderers no material, so null here means the model that is not equipped
  // was left alone.
  EXPECT_EQ(holder->m_Meshs[3]->sharedMaterial(), nullptr);
  // The named call sets one shader property and the unnamed one the main colour; both must hold
  // together afterwards, so neither may undo the other.
  holder->UpdateColor("_SColor", Color(0, 0, 1));
  holder->UpdateColor(Color(1, 0, 0));
  EXPECT_EQ(holder->m_Meshs[4]->material()->GetColor("_SColor"), Color(0, 0, 1));
  EXPECT_EQ(holder->m_Meshs[4]->material()->color(), Color(1, 0, 0));
  EXPECT_EQ(holder->m_MaterialBlues[4]->color(), Color::white());  // the shared skin material is untouched
  auto rainbow = std::make_shared<Material>("Rainbow", "rainbow");
  holder->UpdateMultiColor(rainbow);
  EXPECT_EQ(holder->m_Meshs[4]->sharedMaterial(), rainbow);
}

TEST_F(Hammers, ImmediateScaleTellsTheCameraTweenedScaleDoesNot) {
  auto* rig = GameObject::Create("camera")->AddComponent<CameraFollow>();
  HammerSkin* hand = MakeHolder("hand");
  HammerSkin* back = MakeHolder("back");
  hand->DoScale(Vector3(2, 2, 2));
  EXPECT_EQ(hand->transform()->localScale(), Vector3(2, 2, 2));
  EXPECT_FLOAT_EQ(rig->zoomOutY, 4.0f);
  // The camera keeps the 4 it got from the other holder's immediate scale to 2, although this one
  // grows to 3.
  back->DoScaleWithDotween(Vector3(3, 3, 3));
  EXPECT_FLOAT_EQ(rig->zoomOutY, 4.0f);
  // An out-back tween passes its target before settling, so the exact size is compared only after
  // its full length.
  Frames(12);  // 0.2 s, out-back
  EXPECT_EQ(back->transform()->localScale(), Vector3(3, 3, 3));
}

}  // namespace
