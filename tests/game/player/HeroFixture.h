/*
 * Builds a playable level for the hero tests and gives them handles into it. SetUp clears the
 * singletons, installs scripted input, creates everything within one BeginBuild and EndBuild pair,
 * then runs the first frames, so a test body starts on a level already in motion. BuildHero has to
 * run before BuildCamera, because the camera takes heroObject as its target. The hero begins idle,
 * so tests about running call StartRunning first.
 */
#pragma once
// A small level around the hero: the bus, the saved progress and sounds, the level master, a ground
// slab, the finish 200 units ahead, the hero with its hammers, model and sign, and the camera rig.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/core/Objects.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/core/EventManager.h"
#include "game/core/Finish.h"
#include "game/core/GameMaster.h"
#include "game/core/InGame.h"
#include "game/core/SavedData.h"
#include "game/art/HeroAnimations.h"
#include "game/player/CameraFollow.h"
#include "game/player/CameraShake.h"
#include "game/player/PlayerAnimationController.h"
#include "game/player/PlayerCollision.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerManager.h"
#include "game/player/SimpleMovement.h"
#include "game/ui/HammerSkin.h"
#include "game/ui/SoundHapticManager.h"
#include "tests/support/WorldFixture.h"

namespace hero_test {

using namespace engine;
using PCS = PlayerManager::PlayerControllerState;
using PAS = PlayerManager::PlayerAnimationState;

// Each call makes a new material, so tinting one cannot change another built from the same
// colours.
inline std::shared_ptr<Material> ToonMaterial(const std::string& name, Color main, Color shadow) {
  auto m = std::make_shared<Material>("Toon", name);
  m->SetColor("_Color", main);
  m->SetColor("_SColor", shadow);
  return m;
}

class HeroLevel : public WorldFixture {
 protected:
  // The hero's body and the hammer skins use these main colours, so a test gives a partner the
  // same value to match the hero and another value to differ.
  const Color pink{1, 0.4f, 0.7f}, green{0.3f, 0.9f, 0.3f}, yellow{1, 0.9f, 0.2f};

  void SetUp() override {
    PlayerPrefs::Use(nullptr);
    // These static pointers outlive a single test, so they are cleared before new components are
    // created. Otherwise they could still refer to objects of the level before.
    for (auto* ref : {&EventManager::m_Instance}) *ref = nullptr;
    SavedData::instance = nullptr;
    SoundHapticManager::instance = nullptr;
    input = &ScriptedInput::Install();
    world.BeginBuild();
    GameObject::Create("bus")->AddComponent<EventManager>();
    auto* services = GameObject::Create("services");
    services->AddComponent<SavedData>();
    auto* shm = services->AddComponent<SoundHapticManager>();
    shm->audioSource = services->AddComponent<AudioSource>();
    gm = GameObject::Create("GameMaster")->AddComponent<GameMaster>();
    // High enough that the few gains of an ordinary test never fill the power-up. Tests about the
    // power-up set their own small target.
    gm->toObtainPowerUp = 100;
    BuildGround();
    BuildFinish();
    BuildHero();
    BuildCamera();
    hud = GameObject::Create("HUD")->AddComponent<InGame>();
    world.EndBuild();
    // At 60 frames a second 0.2 s is 12 frames, and the thirteenth takes the clock past it.
    Frames(13);  // first frames, and the references taken 0.2 s in
  }

  // The slab is 1 thick and centred at y -0.5, so its top lies at y 0. It spans x -7.5 to 7.5 and,
  // being 240 long around z 100, z -20 to 220, which leaves 20 units of ground beyond the end
  // point.
  void BuildGround() {
    auto* ground = GameObject::Create("track");
    ground->layer = LayerMask::NameToLayer("Ground");
    ground->transform()->SetPosition({0, -0.5f, 100});
    ground->AddComponent<BoxCollider>()->SetSize({15, 1, 240});
  }

  void BuildFinish() {
    auto* finish = GameObject::Create("Finish")->AddComponent<Finish>();
    auto* end = GameObject::Create("lastEndPoint", finish->transform());
    end->transform()->SetPosition({0, 0, 200});
    finish->lastEndPoint = end;
  }

  // m_MaterialBlues receives the green materials, and the colour gate test expects the hammer to
  // take its material from that list after "Green".
  HammerSkin* Holder(const std::string& name, Transform* parent) {
    auto* holder = GameObject::Create(name, parent)->AddComponent<HammerSkin>();
    // The five lists grow in step, so one index picks a skin's model, its renderer and its three
    // materials. An entry missing from one list would shift the skins after it.
    for (int skin = 0; skin < 8; ++skin) {
      auto* model = GameObject::Create("model" + std::to_string(skin), holder->transform());
      holder->m_Hammers.emplace_back(model);
      holder->m_Meshs.emplace_back(model->AddComponent<Renderer>());
      holder->m_MaterialPinks.push_back(ToonMaterial("hp", pink, pink));
      holder->m_MaterialBlues.push_back(ToonMaterial("hg", green, green));
      holder->m_MaterialYellows.push_back(ToonMaterial("hy", yellow, yellow));
    }
    holder->m_TargetPoint = GameObject::Create("TargetPoint", holder->transform())->transform();
    return holder;
  }

  void BuildHero() {
    heroObject = GameObject::Create("Player");
    heroObject->tag = "Player";
    auto* body = heroObject->AddComponent<Rigidbody>();
    // A kinematic body is not pushed by physics, so the hero's position comes from code alone.
    body->SetIsKinematic(true);
    auto* box = heroObject->AddComponent<BoxCollider>();
    box->SetSize({1.5f, 3, 1.5f});
    // Half the height of 3, which puts the bottom of the box at the hero's origin, level with the
    // ground.
    box->SetCenter({0, 1.5f, 0});
    box->SetIsTrigger(true);
    auto* model = GameObject::Create("model", heroObject->transform());
    auto* skin = model->AddComponent<SkinnedMeshRenderer>();
    // The assignment inside the call makes the renderer and hero->pinkMat share one object, so a
    // test can tell whether a flash tinted the shared material or only the body's copy.
    skin->SetSharedMaterial(pinkMat = ToonMaterial("pink", pink, Color(0.6f, 0.2f, 0.4f)));
    animator = model->AddComponent<Animator>();
    animator->runtimeAnimatorController = HeroAnimations::Controller();
    model->AddComponent<PlayerAnimationController>();
    auto* sign = GameObject::Create("sign", heroObject->transform());
    sign->AddComponent<SpriteRenderer>();
    hero = heroObject->AddComponent<PlayerManager>();
    controller = heroObject->AddComponent<PlayerController>();
    collision = heroObject->AddComponent<PlayerCollision>();
    hero->pinkMat = pinkMat;
    hero->greenMat = greenMat = ToonMaterial("green", green, Color(0.1f, 0.5f, 0.1f));
    hero->yellowMat = yellowMat = ToonMaterial("yellow", yellow, Color(0.6f, 0.5f, 0.1f));
    hero->raindowMat = std::make_shared<Material>("Rainbow", "rainbow");
    hero->darkPink = Color(0.5f, 0.2f, 0.35f);
    hero->darkGreen = Color(0.15f, 0.45f, 0.15f);
    hero->darkYellow = Color(0.5f, 0.45f, 0.1f);
    hero->positivePoint = Sprite::Create("plus", nullptr);
    hero->negativePoint = Sprite::Create("minus", nullptr);
    // Health is the length of the size vector times this rate, so at 1 a hero of size (1, 1, 1)
    // has the square root of 3, about 1.73.
    hero->mulRate = 1;
    hero->damageRate = 0.5f;
    hero->HammerBack = Holder("HammerBack", heroObject->transform());
    hero->HammerHand = Holder("HammerHand", heroObject->transform());
    // The hammer starts on the back. Reaching the stop point swaps which of the two holders is
    // active.
    hero->HammerHand->gameObject()->SetActive(false);
  }

  // CameraFollow moves the rig while CameraShake jolts the child node's local position, so the two
  // do not overwrite each other. The shake starts disabled and is switched on when a shake begins.
  void BuildCamera() {
    auto* rig = GameObject::Create("camera rig");
    rig->transform()->SetPosition({0, 12, -14});
    camera = rig->AddComponent<CameraFollow>();
    camera->target = heroObject;
    auto* node = GameObject::Create("Main Camera", rig->transform());
    node->tag = "MainCamera";
    node->AddComponent<Camera>();
    auto* shake = node->AddComponent<CameraShake>();
    shake->SetEnabled(false);
    camera->cameraShake = shake;
  }

  // Sets the running state directly, without a tap, so the scripted pointer is still untouched
  // when a test begins its own drag.
  void StartRunning() {
    hero->startGame = true;
    hero->myPAS = PAS::Running;
    hero->myPCS = PCS::Movement;
  }

  // These point into the level and are not owned by the fixture. SetUp fills them again for each
  // test.
  ScriptedInput* input = nullptr;
  GameMaster* gm = nullptr;
  GameObject* heroObject = nullptr;
  PlayerManager* hero = nullptr;
  PlayerController* controller = nullptr;
  PlayerCollision* collision = nullptr;
  CameraFollow* camera = nullptr;
  InGame* hud = nullptr;
  Animator* animator = nullptr;
  std::shared_ptr<Material> pinkMat, greenMat, yellowMat;
};

}  // namespace hero_test
