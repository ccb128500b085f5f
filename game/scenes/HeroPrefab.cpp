/*
 * Assembles the playable hero: the model, its trigger body, its behaviours, and the materials,
 * sprites, hammers and effects those behaviours use. Build makes the model first, since everything
 * else hangs on its parts, then adds the components and fills in the manager's fields. Each of the
 * two hammer sets goes through Holder, which turns it into a HammerSkin; the one in the hand also
 * goes through FinaleHammer for its extra scale and striking trigger. The tuning values are copied
 * into the manager or used as the hammers' first scale.
 */
#include "game/scenes/HeroPrefab.h"

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Sprite.h"
#include "game/art/ArtSprites.h"
#include "game/scenes/EffectPrefabs.h"
#include "game/art/HammerModels.h"
#include "game/art/HeroAnimations.h"
#include "game/art/HeroModel.h"
#include "game/art/MaterialLibrary.h"
#include "game/art/Palette.h"
#include "game/core/SavedData.h"
#include "game/player/PlayerAnimationController.h"
#include "game/player/PlayerCollision.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerManager.h"
#include "game/player/SimpleMovement.h"
#include "game/ui/HammerSkin.h"

using namespace engine;

namespace {

// Turns a hammer set into a skin component on its holder. Models and renderers are added in the
// same pass, so index i means the same hammer in both lists; the set must therefore have at least
// as many renderers as models.
HammerSkin* Holder(const HammerSet& set, const MaterialLibrary& materials, float scale) {
  auto* skin = set.holder->AddComponent<HammerSkin>();
  for (size_t i = 0; i < set.models.size(); ++i) {
    skin->m_Hammers.emplace_back(set.models[i]);
    skin->m_Meshs.emplace_back(set.renderers[i]);
  }
  skin->m_MaterialPinks = materials.Hammers(HammerColor::PINK);
  skin->m_MaterialBlues = materials.Hammers(HammerColor::BLUE);
  skin->m_MaterialYellows = materials.Hammers(HammerColor::YELLOW);
  skin->m_TargetPoint = set.targetPoint;
  skin->hammerMaker = set.maker;
  // Uniform scale on the holder itself, so it carries along whatever hangs below it.
  set.holder->transform()->SetLocalScale(Vector3(scale));
  return skin;
}

// The hammer in the hand is the finale's giant one: a grip scales it so its head sits 6 units from
// the hand per unit of the hero's size (the reach the strength tester places its button by), and a
// trigger on the head, tagged "Hammer", is what strikes the button.
void FinaleHammer(const HammerSet& set) {
  Transform* holder = set.holder->transform();
  // The grip goes between the hand and the holder, leaving the holder's own scale free for the
  // hero's size. The two multiply: at holder scale 1 the head is 6 units from the hand, at scale 3
  // it is 18.
  GameObject* grip = GameObject::Create("HammerGrip", holder->parent());
  grip->transform()->SetLocalScale(Vector3(HeroPrefab::HandHammerGrip));
  // False keeps the holder's local pose, so the grip's scale takes effect; keeping the world pose
  // would cancel it out.
  holder->SetParent(grip->transform(), false);
  GameObject* strike = GameObject::Create("HammerStrike", holder);
  strike->tag = "Hammer";
  // The trigger is a child of the holder at the head's height, so it grows and swings with the
  // hammer.
  strike->transform()->SetLocalPosition({0, HammerModels::LongTargetHeight, 0});
  auto* head = strike->AddComponent<BoxCollider>();
  // As large against the reach as the box of a standard head against its handle.
  head->SetSize(Vector3(0.3f, 0.22f, 0.22f) * (HammerModels::LongTargetHeight / HammerModels::TargetHeight));
  head->SetIsTrigger(true);
}

// Registers the drawn sprites only when the name is not known yet, so a second sign costs just a
// lookup. A name that is still unknown after that gives whatever Find returns for it.
std::shared_ptr<Sprite> SignSprite(const char* name) {
  if (!Sprite::Find(name)) ArtSprites::RegisterAll();
  return Sprite::Find(name);
}

}  // namespace

GameObject* HeroPrefab::Build(const MaterialLibrary& materials, const HeroTuning& tuning) {
  HeroParts parts = HeroModel::Build(nullptr, materials, HammerColor::PINK, SavedData::EquippedHammerOrDefault());
  GameObject* hero = parts.root;
  hero->name = "Player";
  hero->tag = "Player";
  hero->layer = LayerMask::NameToLayer("Player");

  // The hero's collider is a trigger on a kinematic body: every level object reports to it.
  auto* body = hero->AddComponent<Rigidbody>();
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  auto* box = hero->AddComponent<BoxCollider>();
  box->SetSize({1.6f, 2.8f, 1.4f});
  // Half the height of 2.8, so the box stands on the hero's origin and spans 0 to 2.8 instead of
  // sinking half into the ground.
  box->SetCenter({0, 1.4f, 0});
  box->SetIsTrigger(true);
  hero->AddComponent<CharacterController>();

  GameObject* figure = parts.figure.figure;
  // The animator and the two behaviours below sit on the figure, a part of the model, while the
  // body, collider and manager sit on the root.
  auto* animator = figure->AddComponent<Animator>();
  animator->runtimeAnimatorController = HeroAnimations::Controller();
  figure->AddComponent<PlayerAnimationController>();
  auto* ground = figure->AddComponent<SimpleMovement>();

  // Behaviours in the order they depend on each other's creation.
  auto* manager = hero->AddComponent<PlayerManager>();
  auto* controller = hero->AddComponent<PlayerController>();
  hero->AddComponent<PlayerCollision>();

  manager->mulRate = tuning.mulRate;
  manager->damageRate = tuning.damageRate;
  // One number becomes the same step on all three axes, so growth by it keeps the hammer's
  // proportions.
  manager->increaseRate = Vector3(tuning.increaseRate);
  manager->pinkMat = materials.Body(HammerColor::PINK);
  // The manager's green fields take the BLUE entries throughout: material, dark tint and burst
  // effect. Change them together or the colours fall out of step.
  manager->greenMat = materials.Body(HammerColor::BLUE);
  manager->yellowMat = materials.Body(HammerColor::YELLOW);
  manager->raindowMat = materials.Rainbow();
  manager->darkPink = Palette::Dark(HammerColor::PINK);
  manager->darkGreen = Palette::Dark(HammerColor::BLUE);
  manager->darkYellow = Palette::Dark(HammerColor::YELLOW);
  manager->positivePoint = SignSprite("sign-plus");
  manager->negativePoint = SignSprite("sign-minus");
  manager->simpleMovement = ground;
  manager->HammerHand = Holder(parts.hammerHand, materials, tuning.startScale);
  // Needs the holder in its place under the hand, because it reads the holder's parent to insert
  // the grip there.
  FinaleHammer(parts.hammerHand);
  manager->HammerBack = Holder(parts.hammerBack, materials, tuning.startScale);
  manager->HammerHand->gameObject()->SetActive(false);  // shown at the finale
  manager->m_FocusLook = parts.focusLook;
  manager->m_FocusMove = parts.focusMove;

  Transform* fx = GameObject::Create("Effects", hero->transform())->transform();
  fx->SetLocalPosition({0, 1.2f, 0});
  manager->greenEffect = EffectPrefabs::Burst(fx, "GreenEffect", Palette::Main(HammerColor::BLUE), 24);
  manager->pinkEffect = EffectPrefabs::Burst(fx, "PinkEffect", Palette::Main(HammerColor::PINK), 24);
  manager->yellowEffec = EffectPrefabs::Burst(fx, "YellowEffect", Palette::Main(HammerColor::YELLOW), 24);
  manager->lavaEffect = EffectPrefabs::Stream(fx, "LavaEffect", Palette::Lava, 30, 2.5f, 0.3f, 0.6f);

  auto* absorb = EffectPrefabs::Stream(hero->transform(), "AbsorbEffect", Color(1, 0.95f, 0.6f), 40, 1.5f, 0.4f, 0.8f);
  absorb->playOnAwake = true;
  // Starts switched off, and the controller is given the whole object rather than the effect, so
  // it can turn it on and off as one.
  absorb->gameObject()->SetActive(false);
  controller->m_ObjectAbsorb = absorb->gameObject();
  return hero;
}
