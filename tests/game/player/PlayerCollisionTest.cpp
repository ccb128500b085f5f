/*
 * Puts tagged triggers on the hero and checks what each contact does to the counts, the hero's
 * state and the camera. TouchTrigger makes a plain trigger, and Partner builds on it to make a
 * coloured Enemy. Contacts are found in a physics step, so tests run a frame or two before
 * looking, and run longer where an effect is timed.
 */
#include "engine/platform/LogCapture.h"
#include "game/level/Bricks.h"
#include "game/level/ColorPoint.h"
#include "game/level/Diamond.h"
#include "game/level/Enemy.h"
#include "tests/game/player/HeroFixture.h"
#include "tests/support/TestAccess.h"

namespace hero_test {
namespace {

class Contacts : public HeroLevel {
 protected:
  // A trigger with the given tag right where the hero stands, so the next fixed step enters it.
  GameObject* TouchTrigger(const std::string& tag, const std::string& name = "thing") {
    auto* go = GameObject::Create(name);
    go->tag = tag;
    // One unit up puts the centre inside the hero's box, which reaches from 0 to 3 above its
    // origin.
    go->transform()->SetPosition(heroObject->transform()->position() + Vector3(0, 1, 0));
    go->AddComponent<BoxCollider>()->SetIsTrigger(true);
    return go;
  }
  // m_Color stays PINK whatever colour is passed, because only the pink material list is filled.
  // The colour itself sits in the material, and that is what makes a green partner count as a
  // different one.
  Enemy* Partner(const Color& color) {
    world.BeginBuild();
    GameObject* go = TouchTrigger("Enemy", "partner");
    auto* e = go->AddComponent<Enemy>();
    auto* mesh = GameObject::Create("hammer", go->transform());
    e->m_Hammers.emplace_back(mesh);
    e->m_Meshs.emplace_back(mesh->AddComponent<Renderer>());
    e->m_Color = HammerColor::PINK;
    e->m_MaterialsPink.push_back(ToonMaterial("partner", color, color));
    world.EndBuild();
    return e;
  }
};

TEST_F(Contacts, OwnColourGrowsOtherColourShrinksAndIsLogged) {
  Partner(pink);
  Frames(2);
  EXPECT_EQ(gm->partnersCount, 1);
  EXPECT_EQ(gm->partnersPowerUpCount, 1);
  EXPECT_GT(hero->mySize.x, 1.0f);
  LogCapture log;
  Enemy* other = Partner(green);
  Frames(2);
  EXPECT_EQ(gm->partnersCount, 0);
  EXPECT_TRUE(log.Contains("notsamecolor"));
  EXPECT_FALSE(other->gameObject()->activeSelf());
  // With none left the counts stay at zero but the hero still shrinks a step.
  hero->mySize = Vector3(2);
  // The size was raised to 2 first because a loss at the minimum of 1 changes nothing and would
  // hide the step.
  Partner(green);
  Frames(2);
  EXPECT_EQ(gm->partnersCount, 0);
  EXPECT_LT(hero->mySize.x, 2.0f);
}

TEST_F(Contacts, APartnerOfAnotherColourGrowsTheHeroDuringThePowerUp) {
  // Setting the HUD's flag is enough here, with no need to gather partners up to the target.
  hud->powerUpFilled = true;
  Partner(green);
  Frames(2);
  EXPECT_EQ(gm->partnersCount, 1);
}

TEST_F(Contacts, BrickWallCostsTenPartnersOrEndsTheRun) {
  struct Case {
    int partners;
    bool survives;
  };
  // Ten partners pay for the wall exactly, 10 - 10 = 0. With nine the price cannot be met, so none
  // are taken and the hero dies with the count still at 9.
  for (const Case& c : {Case{10, true}, Case{9, false}}) {
    SCOPED_TRACE(c.partners);
    StartRunning();
    gm->partnersCount = c.partners;
    GameObject* wall = TouchTrigger("brick", "wall");
    wall->AddComponent<Bricks>();
    Frames(2);
    EXPECT_FALSE(hero->myCollider->isTrigger());  // solid for a second, pushing the bricks
    if (c.survives) {
      EXPECT_EQ(gm->partnersCount, 0);
      EXPECT_EQ(hero->myPCS, PCS::Movement);
    } else {
      EXPECT_EQ(gm->partnersCount, 9);
      EXPECT_EQ(hero->myPAS, PAS::Dead);
      EXPECT_EQ(hero->myPCS, PCS::None);
    }
    // The collider must be a trigger again before the next pass, or the next wall would not be
    // entered as a contact.
    Frames(61);
    EXPECT_TRUE(hero->myCollider->isTrigger());
    Destroy(wall);
    Frames(1);
  }
}

TEST_F(Contacts, ObstaclesKillUnlessInvulnerable) {
  StartRunning();
  hero->ToInvunable();
  GameObject* first = TouchTrigger("Obstacles");
  Frames(2);
  EXPECT_EQ(hero->myPAS, PAS::Running);
  EXPECT_TRUE(first->GetComponent<Collider>()->enabled());  // no second chance unless re-entered
  // This brings the total to 62 frames since ToInvunable, just past its one second, so the second
  // obstacle meets a vulnerable hero.
  Frames(60);
  EXPECT_EQ(hero->myPAS, PAS::Running);
  GameObject* second = TouchTrigger("Obstacles");
  Frames(2);
  EXPECT_EQ(hero->myPAS, PAS::Dead);
  EXPECT_FALSE(second->GetComponent<Collider>()->enabled());
}

TEST_F(Contacts, CameraTriggersRaiseOnlyForCube1) {
  struct Case {
    const char* name;
    float bonus;
  };
  // The name must match exactly, case included, so "cube_1" raises nothing.
  for (const Case& c : {Case{"Cube_1", 10}, Case{"cube_1", 0}, Case{"Cube_2", 0}}) {
    // Takes the bonus back to 0 before each name, so a raise from the pass before cannot be
    // mistaken for a new one. The 61 frames outlast the one-second tween.
    camera->DeepCamera();
    Frames(61);
    GameObject* trigger = TouchTrigger("Cam", c.name);
    Frames(62);
    EXPECT_FLOAT_EQ(TestAccess::bonusY(*camera), c.bonus) << c.name;
    Destroy(trigger);
    Frames(1);
  }
}

TEST_F(Contacts, ColourGateActsOnceAndRecolours) {
  GameObject* gate = TouchTrigger("ColorPoint", "gate");
  gate->AddComponent<ColorPoint>()->myColor = "Yellow";
  Frames(2);
  EXPECT_EQ(hero->myColorName, "Yellow");
  EXPECT_EQ(hero->myColor, yellow);
  EXPECT_FALSE(gate->GetComponent<Collider>()->enabled());
}

TEST_F(Contacts, DiamondsCountOnceAndVanishAfterTheirBlast) {
  world.BeginBuild();
  GameObject* gem = TouchTrigger("Diamond", "gem");
  gem->AddComponent<Diamond>();
  world.EndBuild();
  Frames(2);
  EXPECT_EQ(gm->diamondsCount, 1);
  EXPECT_TRUE(gem->activeSelf());
  Frames(9);  // 0.15 s
  EXPECT_FALSE(gem->activeSelf());
  EXPECT_EQ(gm->diamondsCount, 1);
}

TEST_F(Contacts, LavaDrainsAPartnerEveryHalfSecondAtHalfSpeed) {
  gm->partnersCount = 5;
  GameObject* lava = TouchTrigger("Lava", "lava");
  lava->GetComponent<BoxCollider>()->SetSize({4, 4, 4});
  Frames(1);
  EXPECT_FLOAT_EQ(gm->m_SpeedBonus, 0.5f);
  Frames(96);  // 1.6 s in the lava
  EXPECT_EQ(gm->partnersCount, 2);
  EXPECT_EQ(gm->partnersPowerUpCount, -3);  // it may go below zero
  lava->SetActive(false);
  heroObject->transform()->SetPosition({0, 0, 50});
  Destroy(lava);
  Frames(2);
}

// The stop point ends the run, moves the hammer from back to hand and holds back the smash until
// the camera's pause is over, so readyToSmash is checked on both sides of that second.
TEST_F(Contacts, StopPointMakesTheHeroStationaryAndPausesTheCamera) {
  StartRunning();
  GameObject* stop = TouchTrigger("StopPoint", "stop");
  Frames(2);
  EXPECT_EQ(hero->myPCS, PCS::Stationary);
  EXPECT_EQ(hero->myPAS, PAS::ToAttack);
  EXPECT_FALSE(stop->GetComponent<Collider>()->enabled());
  EXPECT_TRUE(hero->HammerHand->gameObject()->activeSelf());
  EXPECT_FALSE(hero->HammerBack->gameObject()->activeSelf());
  EXPECT_FALSE(controller->readyToSmash());
  Frames(61);  // the camera's one-second pause, then the showcase
  EXPECT_TRUE(controller->readyToSmash());
}

}  // namespace
}  // namespace hero_test
