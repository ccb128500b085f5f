/*
 * Checks the level master together with saved progress, partners and water, in a world that is
 * stepped frame by frame. Stored preferences are written first, the master is built next, and the
 * first frame then reads the values and picks a theme. Partners join the master on that frame and
 * are sorted by colour 0.2 s later, and an event makes them change their hammer. The singletons
 * and preferences are static, so the fixture resets them before it creates components.
 */
#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/ui/Canvas.h"
#include "engine/render/RenderSettings.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/LogCapture.h"
#include <set>
#include "engine/platform/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/EventManager.h"
#include "game/core/GameMaster.h"
#include "game/core/SavedData.h"
#include "game/level/Enemy.h"
#include "game/level/WaterHandler.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

// The developer wipe's question, when it shows.
GameObject* WipeQuestion() {
  // Found by object name, so the tests depend on the canvas being called exactly this; null means
  // no question is showing.
  for (Canvas* c : FindObjectsOfType<Canvas>())
    if (c->gameObject()->name == "WipeQuestion") return c->gameObject();
  return nullptr;
}

std::shared_ptr<Material> Named(const std::string& name, Color c = Color::white()) {
  auto m = std::make_shared<Material>("Toon", name);
  m->SetColor("_Color", c);
  return m;
}

// A level with a bus, the saved progress, a level master with four themes, water and partners.
class Level : public WorldFixture {
 protected:
  void SetUp() override {
    PlayerPrefs::Use(nullptr);
    // These pointers outlast a test's world, so they are cleared before the new bus and services
    // are created.
    EventManager::m_Instance = nullptr;
    SavedData::instance = nullptr;
    GameObject::Create("bus")->AddComponent<EventManager>();
    saved = GameObject::Create("services")->AddComponent<SavedData>();
  }

  // Builds a master whose theme lists run in step: entry i of skies, fog colours and water
  // textures together makes theme i. The lists are filled before EndBuild, so the master is
  // complete by the first frame.
  GameMaster* MakeMaster() {
    world.BeginBuild();
    auto* gm = GameObject::Create("GameMaster")->AddComponent<GameMaster>();
    for (int i = 0; i < 4; ++i) {
      gm->skyboxs.push_back(Named("sky" + std::to_string(i)));
      // Only red differs, from 0 for theme 0 to 0.3 for theme 3, which is enough to tell the fogs
      // apart.
      gm->fogColors.push_back(Color(0.1f * i, 0.2f, 0.3f));
      auto tex = std::make_shared<Texture>();
      tex->name = "water" + std::to_string(i);
      gm->waterTextures.push_back(tex);
    }
    auto* waterObject = GameObject::Create("water");
    water = waterObject->AddComponent<WaterHandler>();
    water->water = waterObject->AddComponent<Renderer>();
    water->water->SetSharedMaterial(Named("water"));
    world.EndBuild();
    return gm;
  }

  // Gives a partner eight skins, with the index as skin number in all five lists: skin 3 is
  // "hammer3" with its renderer and the materials Yellow3, Green3 and Pink3. The lists must stay
  // the same length, since one index is used for them all.
  Enemy* MakePartner(HammerColor color) {
    world.BeginBuild();
    auto* go = GameObject::Create("partner");
    auto* e = go->AddComponent<Enemy>();
    e->m_Color = color;
    for (int skin = 0; skin < 8; ++skin) {
      auto* hammer = GameObject::Create("hammer" + std::to_string(skin), go->transform());
      e->m_Hammers.emplace_back(hammer);
      e->m_Meshs.emplace_back(hammer->AddComponent<Renderer>());
      e->m_MaterialsYellow.push_back(Named("Yellow" + std::to_string(skin), Color(1, 1, 0)));
      e->m_MaterialsGreen.push_back(Named("Green" + std::to_string(skin), Color(0, 1, 0)));
      e->m_MaterialsPink.push_back(Named("Pink" + std::to_string(skin), Color(1, 0, 1)));
    }
    world.EndBuild();
    return e;
  }


  SavedData* saved = nullptr;
  WaterHandler* water = nullptr;
};

TEST_F(Level, FirstFrameReadsSavedValuesAndLogsTheLevel) {
  // Stored before the master exists, because it reads them on its first frame. The values not
  // stored here show their defaults: multiplier 2, price 10 and level 1.
  PlayerPrefs::SetInt("KickPower", 5);
  PlayerPrefs::SetInt("TotalDiamonds", 77);
  PlayerPrefs::SetString("SavedScene", "04");
  LogCapture log;
  GameMaster* gm = MakeMaster();
  Frames(1);
  EXPECT_EQ(gm->kickPower, 5);
  EXPECT_EQ(gm->MultXpower, 2);
  EXPECT_EQ(gm->totalDiamonds, 77);
  EXPECT_EQ(gm->unlockKickPower, 10);
  EXPECT_EQ(gm->lvlNumber, 1);
  // The stored scene name "04" is logged as a number, without its leading zero.
  EXPECT_TRUE(log.Contains("CURRENT LEVEL = 4"));
  EXPECT_EQ(Application::targetFrameRate, 60);
  EXPECT_EQ(GameMaster::instance.get(), gm);
}

TEST_F(Level, EarlyScenesGetThemeZeroLaterOnesAnyTheme) {
  struct Case {
    const char* scene;
    bool alwaysZero;
  };
  for (const Case& c : {Case{"1", true}, Case{"2", true}, Case{"3", false}, Case{"12", false}}) {
    SCOPED_TRACE(c.scene);
    std::set<int> seen;
    // Forty fixed seeds give the same draws on each run, and enough of them for all four themes to
    // turn up in the later scenes.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      // A fresh world for each seed keeps the earlier masters out of the draw; this one, not the
      // fixture's, is stepped below.
      World w;
      PlayerPrefs::Use(nullptr);
      PlayerPrefs::SetString("SavedScene", c.scene);
      SavedData::instance = nullptr;
      GameObject::Create("services")->AddComponent<SavedData>();
      Random::InitState(seed);
      GameMaster* gm = MakeMaster();
      w.Frame(1.0 / 60.0);
      seen.insert(gm->randomSkybox);
      // One drawn index must select sky, fog and water alike, so a theme is never mixed from two
      // entries.
      EXPECT_EQ(RenderSettings::skybox, gm->skyboxs[static_cast<size_t>(gm->randomSkybox)]);
      EXPECT_EQ(RenderSettings::fogColor, gm->fogColors[static_cast<size_t>(gm->randomSkybox)]);
      EXPECT_EQ(water->water->material()->mainTexture(), gm->waterTextures[static_cast<size_t>(gm->randomSkybox)]);
    }
    if (c.alwaysZero)
      EXPECT_EQ(seen, std::set<int>{0});
    else
      EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
  }
}

TEST_F(Level, EndlessLevelsMapThroughTheTable) {
  struct Case {
    int level, scene;
  };
  // The samples sit around the ends of a thirty-level cycle: 31 and 61 give scene 2 as level 1
  // does, while 32 gives 7 as level 2 does.
  for (const Case& c : {Case{1, 2}, Case{2, 7}, Case{30, 7}, Case{31, 2}, Case{32, 7}, Case{60, 7}, Case{61, 2}})
    EXPECT_EQ(GameMaster::GetNextLevelSceneByEndlessLevel(c.level), c.scene) << c.level;
  EXPECT_FLOAT_EQ(MakeMaster()->CalculateScore(7, 25), 32.0f);
}

TEST_F(Level, DeleteKeyKeepsEveryPreferenceWithoutTheDeveloperKeys) {
  ASSERT_FALSE(Application::developerKeys);
  auto& input = ScriptedInput::Install();
  PlayerPrefs::SetInt("LevelNumber", 9);
  PlayerPrefs::SetInt("KickPower", 6);
  PlayerPrefs::SetString("SoundState", "Off");
  MakeMaster();
  Frames(2);
  // Pressed more than once because, with the developer keys on, a second press is the one that
  // wipes.
  for (int press = 0; press < 3; ++press) {
    input.KeyPress(KeyCode::Delete);
    Frames(2);
  }
  EXPECT_EQ(PlayerPrefs::GetInt("LevelNumber"), 9);
  EXPECT_EQ(saved->GetKickPower(), 6);
  EXPECT_EQ(PlayerPrefs::GetString("SoundState"), "Off");
  EXPECT_EQ(WipeQuestion(), nullptr);  // not even asked
}

// With the developer keys on, a first Delete only asks; a second while the question shows wipes.
// A second press after the question has gone asks again.
TEST_F(Level, DeleteWithTheDeveloperKeysAsksThenWipesEveryPreference) {
  // The switch is static, so the destructor turns it off again however the test is left; otherwise
  // later tests would run with it on.
  struct DeveloperKeys {
    DeveloperKeys() { Application::developerKeys = true; }
    ~DeveloperKeys() { Application::developerKeys = false; }
  } on;
  auto& input = ScriptedInput::Install();
  PlayerPrefs::SetInt("LevelNumber", 9);
  PlayerPrefs::SetInt("KickPower", 6);
  MakeMaster();
  Frames(2);
  input.KeyPress(KeyCode::Delete);
  Frames(2);
  EXPECT_NE(WipeQuestion(), nullptr);
  EXPECT_EQ(PlayerPrefs::GetInt("LevelNumber"), 9);
  // 240 frames are four seconds, longer than the question stays up.
  Frames(60 * 4);  // the question is gone
  EXPECT_EQ(WipeQuestion(), nullptr);
  input.KeyPress(KeyCode::Delete);
  Frames(2);
  EXPECT_EQ(PlayerPrefs::GetInt("LevelNumber"), 9);  // asked again, nothing wiped
  // Comes two frames after the previous press, while the question is still showing, so this one
  // confirms.
  input.KeyPress(KeyCode::Delete);
  Frames(2);
  EXPECT_FALSE(PlayerPrefs::HasKey("LevelNumber"));
  // With the keys gone the getters fall back to their defaults, 2 for the kick and 1 for the
  // level.
  EXPECT_EQ(saved->GetKickPower(), 2);
  EXPECT_EQ(saved->GetLevelNumber(), 1);
}

TEST_F(Level, PartnersRegisterColourThemselvesAndAreSortedAfterEachRead) {
  GameMaster* gm = MakeMaster();
  Enemy* pink = MakePartner(HammerColor::PINK);
  // The enum value BLUE goes with the name "Green" and the green materials, as the checks below
  // show.
  Enemy* green = MakePartner(HammerColor::BLUE);
  Enemy* yellow = MakePartner(HammerColor::YELLOW);
  Frames(1);
  EXPECT_EQ(gm->partners.size(), 3u);
  EXPECT_EQ(pink->myColorName, "Pink");
  EXPECT_EQ(green->myColorName, "Green");
  EXPECT_EQ(green->myColor, Color(0, 1, 0));
  // The name is built from the colour and the equipped skin, which is 0 while nothing has been
  // equipped.
  EXPECT_EQ(yellow->gameObject()->name, "Enemy_Yellow0");
  EXPECT_TRUE(gm->pinkPartners.empty());
  Frames(12);  // 0.2 s after the first read
  EXPECT_EQ(gm->pinkPartners.size(), 1u);
  EXPECT_EQ(gm->greenPartners.size(), 1u);
  EXPECT_EQ(gm->yellowPartners.size(), 1u);
  gm->GettingSavedData();  // as an upgrade purchase does: sorted in once more
  Frames(12);
  // Sorting adds to the lists without emptying them first, so the one pink partner is now listed
  // twice.
  EXPECT_EQ(gm->pinkPartners.size(), 2u);
}

TEST_F(Level, ChangingTheSkinShowsOneModelAndRecoloursEveryPartner) {
  MakeMaster();
  Enemy* partner = MakePartner(HammerColor::BLUE);
  Frames(1);
  partner->Deactivate();  // hidden partners follow too
  // Must come before the event, which carries only its name; the partners have to find the new
  // skin already equipped.
  saved->EquipHammer(3);
  EventManager::TriggerEvent("UpdateHammer");
  int shown = 0;
  // The index check alone would pass with no hammer showing, and the count alone with the wrong
  // one, so both are needed.
  for (size_t i = 0; i < partner->m_Hammers.size(); ++i)
    if (partner->m_Hammers[i]->activeSelf()) {
      ++shown;
      EXPECT_EQ(i, 3u);
    }
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(partner->m_Meshs[3]->sharedMaterial(), partner->m_MaterialsGreen[3]);
  EXPECT_EQ(partner->gameObject()->name, "Enemy_Green3");
}

TEST_F(Level, WaterTilingGrowsFiveThousandthsPerSecond) {
  MakeMaster();
  // 3600 frames are 60 seconds: 60 x 0.005 = 0.3 on top of a starting tiling of 1 gives 1.3. The
  // tolerance leaves room for rounding over that many small additions.
  Frames(3600);
  Vector2 tiling = water->water->material()->GetTextureScale("_MainTex");
  EXPECT_NEAR(tiling.x, 1.3f, 1e-3f);
  EXPECT_NEAR(tiling.y, 1.3f, 1e-3f);
}

}  // namespace
