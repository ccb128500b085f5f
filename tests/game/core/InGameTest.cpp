/*
 * Plays the in-game HUD against a complete level: upgrades bought with diamonds, the power-up bar,
 * the start tap, progress, the end of the run and the flying hammer pieces. Set-up creates the
 * long-lived services and only registers the level, so a test can write preferences first and then
 * call Load, which builds the scene and runs one frame. Input, calls and frames then drive the
 * HUD, and the checks read its texts and images, the level master, the hero, stored values, sounds
 * and vibrations. A reload builds the level again and points the fixture's members at the new
 * objects. Time advances in steps of 1/60 s, so frame counts stand for durations.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Objects.h"
#include "engine/render/RenderSettings.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/scenes/HudPrefab.h"
#include "game/core/EventManager.h"
#include "game/core/Finish.h"
#include "game/core/GameEssentials.h"
#include "game/core/GameMaster.h"
#include "game/core/InGame.h"
#include "game/core/SavedData.h"
#include "game/level/WaterHandler.h"
#include "game/player/CameraFollow.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerManager.h"
#include "game/ui/HammerSkin.h"
#include "game/ui/SoundHapticManager.h"
#include "sdk/vibration/Vibration.h"
#include "tests/support/TestAccess.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

using PAS = PlayerManager::PlayerAnimationState;
using PCS = PlayerManager::PlayerControllerState;
using sdk::Vibration;

std::shared_ptr<Material> Toon(const std::string& name, Color main) {
  auto m = std::make_shared<Material>("Toon", name);
  m->SetColor("_Color", main);
  // The second colour is half the main one: pink (0.9, 0.2, 0.6) gets (0.45, 0.1, 0.3).
  m->SetColor("_SColor", Color(main.r * 0.5f, main.g * 0.5f, main.b * 0.5f));
  return m;
}

std::shared_ptr<Texture> Tex(const std::string& name) {
  auto t = std::make_shared<Texture>();
  t->name = name;
  return t;
}

std::shared_ptr<AudioClip> Clip(const std::string& name) {
  // 800 samples at 8000 per second on one channel, a tenth of a second of sound.
  return std::make_shared<AudioClip>(name, 8000, 1, std::vector<int16_t>(800, 1000));
}

// Where a hammer piece set off (when it was shown) and how it was when it was destroyed.
struct PieceFlight {
  Vector3 start{0};
  Vector3 end{0};
  Vector3 scale{0};
  Quaternion rotation{1, 0, 0, 0};
};

// Sits on a hammer piece and reports its flight. The start is taken in Awake, which comes when the
// hidden piece is shown, by which time the HUD must have placed it; the rest is read at the moment
// of destruction.
class PieceProbe : public Behaviour {
 public:
  // Shared with the fixture: the world, destroyed after the fixture's own members, destroys the
  // last pieces.
  std::shared_ptr<std::vector<PieceFlight>> flights;
  void Awake() override { start = transform()->position(); }
  void OnDestroy() override {
    // Reports are added as pieces are destroyed, so the list is in order of arrival and holds only
    // finished flights.
    flights->push_back({start, transform()->position(), transform()->localScale(), transform()->rotation()});
  }

 private:
  Vector3 start{0};
};

// The long-lived bus and services, then level scene "1": the level master with five themes, a water
// surface, the finish 100 units ahead, the hero with its hammer holders and pink effect, the camera
// rig with its wind, and the HUD prefab.
class Hud : public WorldFixture {
 protected:
  const Color pink{0.9f, 0.2f, 0.6f};

  // Resets the static state, then builds the bus and services once. They are wired together inside
  // the build bracket, so no frame sees the essentials without saved data or sound.
  void SetUp() override {
    PlayerPrefs::Use(nullptr);
    EventManager::m_Instance = nullptr;
    SavedData::instance = nullptr;
    GameEssentials::instance = nullptr;
    SoundHapticManager::instance = nullptr;
    InGame::instance = nullptr;
    TestAccess::SetPlatform(RuntimePlatform::Android);
    // The vibration history is static too, and the tests count its entries from zero.
    Vibration::ClearHistory();
    // A fixed seed makes the random starting points of the pieces the same on each run.
    Random::InitState(2024);
    input = &ScriptedInput::Install();
    world.BeginBuild();
    GameObject::Create("bus")->AddComponent<EventManager>();
    auto* services = GameObject::Create("services");
    auto* essentials = services->AddComponent<GameEssentials>();
    saved = services->AddComponent<SavedData>();
    auto* shm = services->AddComponent<SoundHapticManager>();
    shm->audioSource = services->AddComponent<AudioSource>();
    shm->powerUp = Clip("powerUp");
    shm->powerIncrease = Clip("powerIncrease");
    shm->countScore = Clip("countScore");
    essentials->sd = saved;
    essentials->SHM = shm;
    world.EndBuild();
    // The level is registered but not built here. The builder runs again on each load and
    // reassigns gm, hero, hud and the rest, which is why tests can go on using them after a
    // restart.
    world.SetBuildList({{"1", [this] { BuildLevel(); }}});
  }

  // Builds the level in order of need: the camera takes the hero as its target, so the hero comes
  // first.
  void BuildLevel() {
    gm = GameObject::Create("GameMaster")->AddComponent<GameMaster>();
    // Five gathered partners fill the power-up bar, so three of them stand for 0.6.
    gm->toObtainPowerUp = 5;
    for (int i = 0; i < 5; ++i) {
      gm->skyboxs.push_back(Toon("sky" + std::to_string(i), Color::white()));
      gm->fogColors.push_back(Color(0.1f * i, 0.2f, 0.3f));
      gm->waterTextures.push_back(Tex("water" + std::to_string(i)));
    }
    gm->skybox_MultColor = rainbowSky;
    gm->fog_skboxColor = rainbowFog;
    gm->waterTex = rainbowWater;
    auto* waterObject = GameObject::Create("water");
    water = waterObject->AddComponent<WaterHandler>();
    water->water = waterObject->AddComponent<Renderer>();
    water->water->SetSharedMaterial(Toon("water", Color::white()));

    auto* finish = GameObject::Create("Finish")->AddComponent<Finish>();
    auto* end = GameObject::Create("lastEndPoint", finish->transform());
    end->transform()->SetPosition({0, 0, 100});
    finish->lastEndPoint = end;

    BuildHero();
    BuildCamera();
    // The help setting is handed over at build time; a test that wants the hand shown must set
    // shouldHelp before Load.
    hud = HudPrefab::Build({shouldHelp});
  }

  // Builds the hero at the origin. The hammer hand is at (1.5, 2, 0.5) and the target point hangs
  // from it by (0, 1.2, 0.3), so pieces fly to (1.5, 3.2, 0.8) as long as the hero has not moved
  // or turned.
  void BuildHero() {
    heroObject = GameObject::Create("Player");
    auto* model = GameObject::Create("model", heroObject->transform());
    pinkMat = Toon("pink", pink);
    model->AddComponent<SkinnedMeshRenderer>()->SetSharedMaterial(pinkMat);
    pinkEffect = GameObject::Create("pinkEffect", heroObject->transform())->AddComponent<ParticleSystem>();
    // Off at the start, so a playing effect in a test can only have been started by the purchase
    // it checks.
    pinkEffect->playOnAwake = false;
    pinkEffect->loop = false;
    hero = heroObject->AddComponent<PlayerManager>();
    controller = heroObject->AddComponent<PlayerController>();
    hero->pinkMat = pinkMat;
    hero->raindowMat = rainbowMat;
    hero->pinkEffect = pinkEffect;
    hero->HammerBack = GameObject::Create("HammerBack", heroObject->transform())->AddComponent<HammerSkin>();
    auto* hand = GameObject::Create("HammerHand", heroObject->transform());
    hand->transform()->SetLocalPosition({1.5f, 2, 0.5f});
    hero->HammerHand = hand->AddComponent<HammerSkin>();
    auto* target = GameObject::Create("TargetPoint", hand->transform());
    target->transform()->SetLocalPosition({0, 1.2f, 0.3f});
    hero->HammerHand->m_TargetPoint = target->transform();
  }

  void BuildCamera() {
    auto* rig = GameObject::Create("camera rig");
    rig->transform()->SetPosition({0, 8, -10});
    camera = rig->AddComponent<CameraFollow>();
    camera->target = heroObject;
    wind = GameObject::Create("wind", rig->transform())->AddComponent<ParticleSystem>();
    // Silent until a power-up starts it, for the same reason as the pink effect.
    wind->playOnAwake = false;
    camera->m_WindFX = wind;
  }

  // Loads the level scene and runs its first frame.
  void Load() {
    world.LoadSceneNow(0);
    Frames(1);
  }
  AudioSystem& audio() { return world.Get<AudioSystem>(); }
  // The fallback of -1 tells a key that was never written from one stored as 0.
  int Stored(const std::string& key) { return PlayerPrefs::GetInt(key, -1); }

  // A piece that starts hidden, too big and turned, so that showing, scaling and rotating it show.
  Prefab ProbePiece() {
    return Prefab("HammerPiece", [this] {
      GameObject* piece = GameObject::Create("HammerPiece");
      piece->transform()->SetLocalScale({3, 3, 3});
      piece->transform()->SetEulerAngles({0, 90, 0});
      piece->AddComponent<PieceProbe>()->flights = flights;
      piece->SetActive(false);
      return piece;
    });
  }

  // The rainbow look belongs to the fixture, not the level, so the checks can compare by identity
  // with the very objects handed to the master.
  std::shared_ptr<Material> rainbowSky = Toon("rainbow sky", Color::white());
  std::shared_ptr<Material> rainbowMat = Toon("rainbow", Color::white());
  std::shared_ptr<Texture> rainbowWater = Tex("rainbow water");
  Color rainbowFog{0.9f, 0.5f, 0.9f};
  bool shouldHelp = false;
  std::shared_ptr<std::vector<PieceFlight>> flights = std::make_shared<std::vector<PieceFlight>>();

  // Apart from the input and the saved data, these point into the loaded level: null before Load
  // and replaced by the next load.
  ScriptedInput* input = nullptr;
  SavedData* saved = nullptr;
  GameMaster* gm = nullptr;
  WaterHandler* water = nullptr;
  GameObject* heroObject = nullptr;
  PlayerManager* hero = nullptr;
  PlayerController* controller = nullptr;
  ParticleSystem* pinkEffect = nullptr;
  ParticleSystem* wind = nullptr;
  std::shared_ptr<Material> pinkMat;
  CameraFollow* camera = nullptr;
  InGame* hud = nullptr;
};

TEST_F(Hud, FirstFrameShowsLevelAndTotalAndHalfASecondLaterTheUpgrades) {
  PlayerPrefs::SetInt("LevelNumberEndless", 7);
  PlayerPrefs::SetInt("TotalDiamonds", 25);
  Load();
  EXPECT_EQ(hud->lvlTxt->text, "7");
  EXPECT_EQ(hud->txtLevelHome->text, "7");
  EXPECT_EQ(hud->totalDiamondsTxt->text, "25");
  EXPECT_FALSE(hud->handImg->gameObject()->activeSelf());  // no help asked for
  // 25 frames are about 0.42 s after the first one, just short of the half second at which the
  // upgrade texts are filled.
  Frames(25);
  EXPECT_EQ(hud->kickPowerTxt->text, "");
  Frames(5);  // 0.5 s after the first frame
  EXPECT_EQ(hud->kickPowerTxt->text, "Lvl2");
  EXPECT_EQ(hud->multXPowerTxt->text, "X2.0");
  EXPECT_EQ(hud->unlockKickPoweTxt->text, "10");
  EXPECT_EQ(hud->unlockMultXPowerTxt->text, "10");
  EXPECT_EQ(hud->partnerImg->color(), pink);
}

TEST_F(Hud, KickPurchaseWith59DiamondsLeaves49AndASecondPressCannotPay) {
  // Enough for the first price of 10 but not for the next: 59 - 10 = 49, and the price then rises
  // to 60.
  PlayerPrefs::SetInt("TotalDiamonds", 59);
  Load();
  Frames(30);
  Vector2 at = hud->kickButton->GetComponent<Button>()->ScreenCenter();
  // Press and release are kept a frame apart so that the shrunken button can be seen in between.
  input->Press(at);
  Frames(1);
  EXPECT_EQ(hud->kickButton->transform()->localScale(), Vector3(0.8f));
  input->Release();
  Frames(1);
  EXPECT_EQ(hud->kickButton->transform()->localScale(), Vector3(1));
  EXPECT_EQ(gm->totalDiamonds, 49);
  EXPECT_EQ(gm->kickPower, 3);
  EXPECT_EQ(gm->unlockKickPower, 60);
  EXPECT_EQ(Stored("KickPower"), 3);
  EXPECT_EQ(Stored("ToUnlockKickPower"), 60);
  EXPECT_EQ(Stored("TotalDiamonds"), 49);
  EXPECT_EQ(hud->kickPowerTxt->text, "Lvl3");
  EXPECT_EQ(hud->unlockKickPoweTxt->text, "60");
  EXPECT_EQ(hud->totalDiamondsTxt->text, "49");
  EXPECT_EQ(hud->multXPowerTxt->text, "X2.0");  // the other upgrade is untouched
  // Still -1, so buying one upgrade writes nothing for the other.
  EXPECT_EQ(Stored("MultXPower"), -1);
  EXPECT_TRUE(pinkEffect->isPlaying());
  EXPECT_EQ(audio().CountSounded("powerIncrease"), 1u);
  EXPECT_EQ(Vibration::History().size(), 1u);
  EXPECT_FALSE(hero->startGame);  // the upgrade press did not start the run

  // Sounds and vibrations are counted over the whole test, so the counts staying at 1 show that a
  // refused purchase gives no feedback either.
  input->Tap(at);
  Frames(3);
  EXPECT_EQ(hud->kickButton->transform()->localScale(), Vector3(1));
  EXPECT_EQ(gm->totalDiamonds, 49);
  EXPECT_EQ(gm->kickPower, 3);
  EXPECT_EQ(Stored("ToUnlockKickPower"), 60);
  EXPECT_EQ(audio().CountSounded("powerIncrease"), 1u);
  EXPECT_EQ(Vibration::History().size(), 1u);
}

TEST_F(Hud, TwoPurchasesFromTheDefaultsAreStoredAndSurviveARestart) {
  // Pointers to members let one loop body check both upgrades: each row names the button calls,
  // the stored keys and the fields where the result must appear.
  struct Case {
    const char* upgrade;
    void (*press)(InGame*);  // pointer down, then up, on the upgrade's button
    const char* levelKey;
    const char* priceKey;
    int GameMaster::*level;
    int GameMaster::*price;
    Ref<Text> InGame::*levelText;
    Ref<Text> InGame::*priceText;
    const char* shownLevel;
  };
  const Case cases[] = {
      {"kick", [](InGame* h) { h->KickPowerUp_Down(), h->KickPowerUp_Up(); }, "KickPower",
       "ToUnlockKickPower", &GameMaster::kickPower, &GameMaster::unlockKickPower, &InGame::kickPowerTxt,
       &InGame::unlockKickPoweTxt, "Lvl4"},
      {"multiplier", [](InGame* h) { h->MultXPowerUp_Down(), h->MultXPowerUp_Up(); }, "MultXPower",
       "ToUnlockMultXPower", &GameMaster::MultXpower, &GameMaster::unlockMultXPower, &InGame::multXPowerTxt,
       &InGame::unlockMultXPowerTxt, "X4.0"},
  };
  int raises = 0;
  // Bound to the saved-data component, which outlives the level, so this one registration keeps
  // counting through the reloads of both cases.
  EventManager::StartListening("UpdateDiamonUI", Listener(
                                                     saved, [&raises] { ++raises; }, "test"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.upgrade);
    // Puts the second case back on the defaults; without it, it would start with the first one's
    // diamonds and upgrade.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("TotalDiamonds", 100);
    raises = 0;
    Load();
    Frames(30);
    for (int i = 0; i < 2; ++i) c.press(hud);
    // Two purchases take the level from 2 to 4, and the price climbs by 50 each time: 10, 60, 110.
    EXPECT_EQ(Stored(c.levelKey), 4);
    EXPECT_EQ(Stored(c.priceKey), 110);
    EXPECT_EQ(Stored("TotalDiamonds"), 30);  // 100 - 10 - 60
    EXPECT_EQ(raises, 2);                    // each stored total tells the diamond counter

    // A Ref turns false once its object is destroyed, which proves that the restart built a new
    // HUD. The plain hud pointer could not show this, as the builder has already reassigned it.
    Ref<InGame> before = hud;
    hud->Restart();
    Frames(1);
    EXPECT_FALSE(before);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "1");
    // Past the half second after which the new HUD fills in its upgrade texts.
    Frames(31);
    EXPECT_EQ(gm->*c.level, 4);
    EXPECT_EQ(gm->*c.price, 110);
    EXPECT_EQ(gm->totalDiamonds, 30);
    EXPECT_EQ((hud->*c.levelText)->text, c.shownLevel);
    EXPECT_EQ((hud->*c.priceText)->text, "110");
    EXPECT_EQ(hud->totalDiamondsTxt->text, "30");
  }
}

TEST_F(Hud, PowerUpFlashesOnceShowsTheRainbowLookAndALaterOneShowsNoFlash) {
  Load();
  hud->RaindowPowerUp();
  EXPECT_TRUE(hud->powerUpFilled);
  EXPECT_TRUE(hud->flashImg->enabled());
  EXPECT_EQ(RenderSettings::skybox, rainbowSky);
  EXPECT_EQ(RenderSettings::fogColor, rainbowFog);
  EXPECT_EQ(water->water->material()->mainTexture(), rainbowWater);
  EXPECT_FLOAT_EQ(hud->powerUpFill->fillAmount(), 0.0f);  // the bar keeps what it had reached
  // One second, by which time the flash has faded to fully transparent white.
  Frames(60);
  EXPECT_EQ(hud->flashImg->color(), Color(1, 1, 1, 0));
  EXPECT_EQ(audio().CountSounded("powerUp"), 1u);

  hud->RaindowPowerUp();
  float brightest = 0;
  // The peak is gathered frame by frame, because a flash could brighten and fade again unseen
  // between two distant checks.
  for (int i = 0; i < 70; ++i) {
    Frames(1);
    brightest = std::max(brightest, hud->flashImg->color().a);
  }
  EXPECT_EQ(brightest, 0.0f);
  // The sound does play again; only the flash is kept for the first time.
  EXPECT_EQ(audio().CountSounded("powerUp"), 2u);
}

TEST_F(Hud, AFullPowerUpBarDrainsInFiveSecondsAndThenTheLookEnds) {
  Load();
  hud->TapToStart();
  hero->myPCS = PCS::None;  // stand still; the bar runs all the same
  gm->partnersPowerUpCount = 5;
  // Filled by hand, since starting the power-up leaves the bar where it is and the drain starts
  // from there.
  hud->powerUpFill->SetFillAmount(1);
  hero->PowerUp_Activation();
  ASSERT_TRUE(hud->powerUpFilled);
  ASSERT_TRUE(wind->isPlaying());
  ASSERT_FLOAT_EQ(gm->m_SpeedBonus, 1.5f);

  // 150 frames are 2.5 s, half of the five seconds, so half the bar is left.
  Frames(150);
  EXPECT_NEAR(hud->powerUpFill->fillAmount(), 0.5f, 1e-3f);
  Frames(145);  // 4.92 s
  EXPECT_TRUE(hud->powerUpFilled);
  EXPECT_EQ(RenderSettings::skybox, rainbowSky);
  EXPECT_EQ(gm->partnersPowerUpCount, 5);
  // Brings the total to 305 frames, or 5.08 s, just beyond the end. The two checks close in on the
  // five seconds from both sides without resting on one exact frame.
  Frames(10);
  EXPECT_FALSE(hud->powerUpFilled);
  EXPECT_EQ(gm->partnersPowerUpCount, 0);
  EXPECT_FALSE(wind->isPlaying());
  EXPECT_FLOAT_EQ(gm->m_SpeedBonus, 1.0f);  // the hero's default material is back
  EXPECT_NE(hero->skmr->sharedMaterial(), rainbowMat);
  // With no scene stored the level has theme 0, so the look that comes back is entry 0 of each
  // list.
  EXPECT_EQ(RenderSettings::skybox, gm->skyboxs[0]);
  EXPECT_EQ(RenderSettings::fogColor, gm->fogColors[0]);
  EXPECT_EQ(water->water->material()->mainTexture(), gm->waterTextures[0]);
  Frames(30);
  EXPECT_FLOAT_EQ(hud->powerUpFill->fillAmount(), 0.0f);  // heading for 0 of 5 gathered
}

TEST_F(Hud, PowerUpBarMovesTowardsTheGatheredShare) {
  Load();
  hud->TapToStart();
  gm->partnersPowerUpCount = 3;  // of 5
  Frames(1);
  // One frame covers 10/60 of the way to the target: 0.6 x 10 / 60 = 0.1. Another two seconds
  // bring the bar practically to 0.6.
  EXPECT_NEAR(hud->powerUpFill->fillAmount(), 0.6f * 10.0f / 60.0f, 1e-5f);
  Frames(120);
  EXPECT_NEAR(hud->powerUpFill->fillAmount(), 0.6f, 1e-4f);
}

TEST_F(Hud, NothingRunsBeforeTheFirstTapWhichStartsTheRunThroughTheButton) {
  shouldHelp = true;
  Load();
  EXPECT_TRUE(hud->handImg->gameObject()->activeSelf());
  // Set before the start so that the counters have something to show; they must stay at "0" until
  // the run begins.
  gm->diamondsCount = 3;
  gm->partnersCount = 4;
  Frames(5);
  EXPECT_EQ(hud->diamondsTxt->text, "0");
  EXPECT_EQ(hud->partnersTxt->text, "0");
  EXPECT_FALSE(hud->playingPanel->activeSelf());

  LogCapture log;
  // The middle of the 1080 by 1920 screen. The tap goes through the real button, so this also
  // shows that nothing lies over the start button there.
  input->Tap(540, 960);
  Frames(2);
  // Exactly one entry: a tap that was handled on both press and release would log two.
  EXPECT_EQ(log.Count("TapToStart"), 1u);
  EXPECT_TRUE(hero->startGame);
  EXPECT_EQ(hero->myPAS, PAS::Running);
  EXPECT_EQ(hero->myPCS, PCS::Movement);
  EXPECT_FALSE(hud->tapStartPanel->activeSelf());  // the tapped start screen is hidden
  EXPECT_TRUE(hud->playingPanel->activeSelf());
  EXPECT_FALSE(hud->handImgII->gameObject()->activeSelf());
  EXPECT_FALSE(hud->taptap->gameObject()->activeSelf());
  // The counters catch up on the frame after the start.
  Frames(1);
  EXPECT_EQ(hud->diamondsTxt->text, "3");
  EXPECT_EQ(hud->partnersTxt->text, "4");
  EXPECT_GT(heroObject->transform()->position().z, 0.0f);
}

TEST_F(Hud, ProgressFollowsTheCameraUntilItIsFull) {
  Load();
  hud->TapToStart();
  Frames(60);
  EXPECT_GT(hud->progress->fillAmount(), 0.2f);
  EXPECT_NEAR(hud->progress->fillAmount(), camera->ratio, 0.01f);
  // Five seconds of running in all, enough to cover the 100 units to the end point.
  Frames(240);  // the hero stands on the end point
  EXPECT_FLOAT_EQ(hud->progress->fillAmount(), 1.0f);
  // Movement is switched off before the hero is put back at 20 of 100, so that he stays there
  // while the camera follows.
  hero->myPCS = PCS::None;
  heroObject->transform()->SetPosition({0, 0, 20});
  Frames(5);
  EXPECT_LT(camera->ratio, 0.5f);
  // Once full the bar no longer follows the camera, even though its ratio has dropped.
  EXPECT_FLOAT_EQ(hud->progress->fillAmount(), 1.0f);
}

TEST_F(Hud, TheStrengthTesterEndCountsOnceTheBossEndEveryTime) {
  Load();
  LogCapture log;
  hud->ReachEndGame();
  EXPECT_EQ(hero->myPAS, PAS::Win);
  EXPECT_EQ(hero->myPCS, PCS::None);
  // Put back by hand so that a second call with an effect would show as Win; staying at Running
  // proves that it was ignored.
  hero->myPAS = PAS::Running;
  hud->ReachEndGame();
  EXPECT_EQ(hero->myPAS, PAS::Running);
  EXPECT_EQ(log.Count("EndGame"), 1u);

  // Both states are reset on each pass, so the second pass shows that this end, unlike the other,
  // works again.
  for (int i = 0; i < 2; ++i) {
    hero->myPAS = PAS::Running;
    hero->myPCS = PCS::Movement;
    hud->ReachedTheEnd();
    EXPECT_EQ(hero->myPAS, PAS::Win);
    EXPECT_EQ(hero->myPCS, PCS::None);
  }
  EXPECT_FLOAT_EQ(TestAccess::speed(*camera), 75.0f);  // sent to the end point
}

TEST_F(Hud, FightingStageShowsThePanelLetsTheHeroPunchAndTheBarShowsHealth) {
  Load();
  EXPECT_FALSE(hud->fightingPanel->activeSelf());
  hud->FightingStage();
  EXPECT_TRUE(hud->fightingPanel->activeSelf());
  EXPECT_TRUE(controller->punchNow);
  hero->damageRate = 0.5f;
  hero->TakingDamage();
  // Full health is the square root of 3, about 1.732. One hit of 0.5 leaves 1.232, and 1.232 /
  // 1.732 fills the bar to about 0.711.
  EXPECT_NEAR(hud->playerHealthBar->fillAmount(), (std::sqrt(3.0f) - 0.5f) / std::sqrt(3.0f), 1e-5f);
}

TEST_F(Hud, BuildingTheHammerWithNoPartnersEndsAtOnce) {
  Load();
  gm->partnersCount = 0;
  hud->m_HammerPrefab = ProbePiece();
  CoroutineHandle building = hud->StartCoroutine(hud->CreateHammer());
  // Done before a single frame has run, so with nothing to build the coroutine never waits.
  EXPECT_TRUE(building->done);
  // A second of waiting would bring out a piece, tick or sound that was merely late.
  Frames(60);
  EXPECT_TRUE(FindObjectsOfType<PieceProbe>().empty());
  EXPECT_TRUE(flights->empty());
  EXPECT_TRUE(Vibration::History().empty());
  EXPECT_EQ(audio().CountSounded("countScore"), 0u);
}

TEST_F(Hud, BuildingTheHammerFliesOnePiecePerPartnerIntoTheTargetPoint) {
  Load();
  hero->startGame = true;  // the counter would be refreshed every frame if it were not frozen
  const int partners = 8;  // enough random starts that some fall below the hand before the lift
  gm->partnersCount = partners;
  hud->m_HammerPrefab = ProbePiece();
  // Hand and target are read once, as the hero stands still throughout; the recorded flights are
  // compared with these positions later.
  Vector3 hand = hero->HammerHand->transform()->position();
  Vector3 target = hero->HammerHand->m_TargetPoint->position();

  CoroutineHandle building = hud->StartCoroutine(hud->CreateHammer());
  // Starting the coroutine runs it up to its first wait. The tick comes before that wait and the
  // piece after it, hence one vibration and no piece yet.
  EXPECT_EQ(Vibration::History().size(), 1u);  // the first piece's tick comes at once
  EXPECT_TRUE(FindObjectsOfType<PieceProbe>().empty());
  Frames(6);  // 0.1 s
  EXPECT_EQ(FindObjectsOfType<PieceProbe>().size(), 1u);
  // The count falls as a piece sets off, not when it arrives: 8 becomes 7 while the first one is
  // in the air.
  EXPECT_EQ(hud->partnersTxt->text, std::to_string(partners - 1));
  EXPECT_EQ(hud->partnersTxt->color(), InGame::kCountingDown);
  // Seven more pieces at six frames each make 48 frames, or 0.8 s, for all eight.
  Frames(6 * (partners - 1));
  EXPECT_TRUE(building->done);
  EXPECT_EQ(hud->partnersTxt->text, "0");
  Frames(3);
  EXPECT_EQ(hud->partnersTxt->text, "0");  // frozen while the pieces fly
  EXPECT_EQ(Vibration::History().size(), static_cast<size_t>(partners));
  for (const auto& tick : Vibration::History()) {
    EXPECT_EQ(tick.kind, Vibration::Kind::Duration);
    EXPECT_EQ(tick.milliseconds, 20);
  }
  EXPECT_EQ(audio().CountSounded("countScore"), static_cast<size_t>(partners));

  Frames(45);  // 0.75 s after the last piece set off
  EXPECT_TRUE(FindObjectsOfType<PieceProbe>().empty());
  ASSERT_EQ(flights->size(), static_cast<size_t>(partners));
  for (const PieceFlight& f : *flights) {
    // With the hand at height 2, starts must lie between 10 and 42: lifted by at least 10, and no
    // higher than 10 + 2 + 30.
    EXPECT_GE(f.start.y, 10.0f);
    EXPECT_LE(f.start.y, 10.0f + std::fabs(hand.y) + 30.0f);
    // The lift changes only the height, so sideways the start keeps within the radius of 30 around
    // the hand.
    EXPECT_LE(std::hypot(f.start.x - hand.x, f.start.z - hand.z), 30.0f + 1e-4f);
    EXPECT_NEAR(glm::distance(f.end, target), 0.0f, 1e-4f);
    // The prefab is three times this size and turned by 90 degrees, so a scale of 1 and no
    // rotation must come from the flight.
    EXPECT_EQ(f.scale, Vector3(1));
    // A quaternion and its negative stand for the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::fabs(glm::dot(f.rotation, Quaternion(1, 0, 0, 0))), 1.0f, 1e-6f);
  }
  EXPECT_NE((*flights)[0].start, (*flights)[1].start);  // each from its own random point
}

TEST_F(Hud, EachHammerPieceTicksThePhoneTheWayItsPlatformTaps) {
  struct Case {
    RuntimePlatform platform;
    const char* hapticSwitch;
    size_t ticks;
    Vibration::Kind kind;
  };
  const Case cases[] = {
      {RuntimePlatform::Android, "On", 2, Vibration::Kind::Duration},
      {RuntimePlatform::IPhonePlayer, "On", 2, Vibration::Kind::Peek},
      {RuntimePlatform::LinuxPlayer, "On", 0, Vibration::Kind::Duration},
      {RuntimePlatform::Android, "Off", 0, Vibration::Kind::Duration},
  };
  Load();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.hapticSwitch) + " " + std::to_string(static_cast<int>(c.platform)));
    TestAccess::SetPlatform(c.platform);
    // Changed after the level was loaded, so the switch has to be looked up when the phone would
    // tick, not remembered from the start.
    PlayerPrefs::SetString("HapticState", c.hapticSwitch);
    Vibration::ClearHistory();
    gm->partnersCount = 2;
    hud->StartCoroutine(hud->CreateHammer());
    // A third of a second, enough for two pieces a tenth of a second apart.
    Frames(20);
    // Stops the test on a wrong count. In the rows expecting 0 ticks the loop below has nothing to
    // visit and their kind plays no part.
    ASSERT_EQ(Vibration::History().size(), c.ticks);
    for (const auto& tick : Vibration::History()) EXPECT_EQ(tick.kind, c.kind);
  }
}

TEST_F(Hud, FromTheFourthThemeOnThePowerUpBarAndItsIconTurnWhite) {
  // Scenes 1 and 2 are held to theme 0, so a later one is needed for the draw to reach the other
  // themes.
  PlayerPrefs::SetString("SavedScene", "5");
  Load();
  Image* fill = hud->powerUpFill.get();
  // The icon is reached by its place, the third child of the fill's parent; moving pieces around
  // in the HUD prefab would break this.
  Image* icon = fill->transform()->parent()->GetChild(2)->gameObject()->GetComponent<Image>();
  ASSERT_NE(icon, nullptr);
  const Color fillColor = Color(1, 0.3f, 0.8f), iconColor = Color(1, 0.85f, 0.1f);
  // Index 2 is the third theme and the last to keep its colours; 3 and 4 turn white.
  for (int theme : {2, 3, 4}) {
    SCOPED_TRACE(theme);
    // Coloured afresh on each pass, or the white left by theme 3 would let theme 4 pass without
    // doing anything.
    fill->SetColor(fillColor);
    icon->SetColor(iconColor);
    uint32_t seed = 0;
    // Looks for a seed whose first draw from 0 to 4 is the wanted theme. The seed is then set
    // again, as the search used up that draw, and the master must make the same draw first to land
    // on it.
    for (;; ++seed) {
      Random::InitState(seed);
      if (Random::Range(0, 5) == theme) break;
    }
    Random::InitState(seed);
    gm->Setting_SkyBox_Fog_Water_Color();
    ASSERT_EQ(gm->randomSkybox, theme);
    bool white = theme >= 3;
    EXPECT_EQ(fill->color(), white ? Color::white() : fillColor);
    EXPECT_EQ(icon->color(), white ? Color::white() : iconColor);
  }
}

TEST_F(Hud, EveryButtonTakesItsOwnPressesAndEveryPieceLiesOnTheScreen) {
  Load();
  // Shown by hand next to the start screen, so that the pieces of both are laid out and measured
  // in one pass.
  hud->playingPanel->SetActive(true);
  Frames(1);
  EventSystem& events = EventSystem::current();
  for (const char* name : {"TapToStart", "KickButton", "MultXButton", "Restart"}) {
    SCOPED_TRACE(name);
    GameObject* go = FindGameObject(name);
    ASSERT_NE(go, nullptr);
    Button* button = go->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    // Asks which button would take a press at this one's centre; another answer would mean that
    // two buttons overlap there.
    EXPECT_EQ(events.ButtonAt(button->ScreenCenter()), button);
  }
  for (Graphic* g : Canvas::GraphicsInDrawOrder()) {
    SCOPED_TRACE(g->gameObject()->name);
    Rect r = g->rectTransform()->GetScreenRect();
    // The screen is 1080 by 1920, and a piece reaching over an edge by even a fraction fails under
    // its own name.
    EXPECT_GE(r.xMin(), 0.0f);
    EXPECT_GE(r.yMin(), 0.0f);
    EXPECT_LE(r.xMax(), 1080.0f);
    EXPECT_LE(r.yMax(), 1920.0f);
  }
  // The pieces the HUD needs are all there.
  for (bool present : {bool(hud->txtLevelHome),
                       bool(hud->lvlTxt),
                       bool(hud->taptap),
                       bool(hud->totalDiamondsTxt),
                       bool(hud->unlockKickPoweTxt),
                       bool(hud->unlockMultXPowerTxt),
                       bool(hud->kickPowerTxt),
                       bool(hud->multXPowerTxt),
                       bool(hud->diamondsTxt),
                       bool(hud->partnersTxt),
                       bool(hud->handImg),
                       bool(hud->handImgII),
                       bool(hud->playerHealthBar),
                       bool(hud->bossHealthBar),
                       bool(hud->powerUpFill),
                       bool(hud->partnerImg),
                       bool(hud->flashImg),
                       bool(hud->tapStartPanel),
                       bool(hud->playingPanel),
                       bool(hud->fightingPanel),
                       bool(hud->kickButton),
                       bool(hud->multXButton),
                       bool(hud->progress),
                       bool(hud->m_HammerPrefab)})
    EXPECT_TRUE(present);
}

}  // namespace
