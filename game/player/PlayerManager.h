/*
 * Holds the hero's shared record, which other components reach through the static instance. Some
 * of it is plain state that they poll, as SimpleMovement does with myPCS, acting only while it is
 * Movement. Changes that need feedback or derived values go through the methods instead, because
 * the size determines both the hammers' scale and the health.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"
#include "engine/core/Ref.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteRenderer.h"

class GameMaster;
class HammerSkin;
class PlayerAnimationController;
class PlayerCollision;
class PlayerController;
class SimpleMovement;

// The hero's state: colour, size (the size of its hammers), health, the colour power-up, the gain and
// loss feedback, and the two state values that drive its movement and animation.
class PlayerManager : public engine::Behaviour {
 public:
  // Methods and sequences called by name (delayed calls, animation events, other components).
  static constexpr const char* kBackToNormalColor = "BackToNormalColor";
  static constexpr const char* kTakingDamage = "TakingDamage";

  enum class PlayerControllerState { None = 0, Movement = 1, Stationary = 2 };
  // Update copies myPAS to the animation controller, so of several values written between two
  // updates only the last one gets there that way.
  enum class PlayerAnimationState {
    Idle = 0,
    Running = 1,
    ToAttack = 2,
    Hurt = 3,
    Attack_Left = 4,
    Attack_right = 5,
    Attack_Kick = 6,
    Dead = 7,
    Win = 8,
    Smash = 9
  };

  static inline engine::Ref<PlayerManager> instance;

  PlayerAnimationState myPAS = PlayerAnimationState::Idle;
  PlayerControllerState myPCS = PlayerControllerState::None;
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<engine::Collider> myCollider;
  engine::Ref<engine::SpriteRenderer> pointsSpr;
  engine::Ref<engine::SkinnedMeshRenderer> skmr;
  engine::Ref<engine::CharacterController> myCC;
  float myHealth = 0;
  // Health per unit of the size vector's length; damageRate is the health that one TakingDamage
  // call removes.
  float mulRate = 1;
  float damageRate = 0.5f;
  // The full health at the present size. Start and Resize set it together with myHealth, while
  // TakingDamage lowers only myHealth.
  float totalGainedHealth = 0;
  // Compared exactly, capitals included, with Green, Pink and Yellow; another value selects no
  // material.
  std::string myColorName = "Pink";
  engine::Color myColor;
  engine::Color darkPink, darkGreen, darkYellow;
  bool startGame = false;
  // Awake replaces this with the hand hammer's scale when there is one. A later change needs
  // Resize after it, or the hammers and the health no longer match.
  engine::Vector3 mySize{1, 1, 1};
  engine::Vector3 increaseRate{0.125f, 0.125f, 0.125f};
  std::shared_ptr<engine::Sprite> positivePoint, negativePoint;
  engine::Ref<engine::ParticleSystem> greenEffect, pinkEffect, yellowEffec;
  engine::Ref<engine::ParticleSystem> rightPunchEffect, leftPunchEffect, kickPunchEffect;
  engine::Ref<engine::ParticleSystem> lavaEffect;
  std::shared_ptr<engine::Material> yellowMat, pinkMat, greenMat, raindowMat;
  engine::Ref<SimpleMovement> simpleMovement;
  engine::Ref<PlayerCollision> playerCollision;
  engine::Ref<PlayerController> playerController;
  engine::Ref<PlayerAnimationController> playerAnimationController;
  engine::Ref<HammerSkin> HammerBack;
  engine::Ref<HammerSkin> HammerHand;
  engine::Ref<engine::Transform> m_FocusLook, m_FocusMove;

  PlayerManager();
  void Awake() override;
  void Start() override;
  void Update() override;

  void IncreaseTheSize();
  void DecreaseTheSize();
  void DecreaseTheSize(int damage);
  void ChangeTheColor(const std::string& colorName);
  void SetMyColor();
  void PowerUp_Activation();
  void BackToDefaultMaterial();
  void BackToNormalColor();
  void TakingDamage();
  void PerfectFinish();
  void ShowRealHammer();
  // IsInvunable then holds for one second from now: a repeated call restarts the second instead of
  // adding to it.
  void ToInvunable() { isInvunable = 1; }
  bool IsInvunable() const { return isInvunable > 0; }
  engine::ParticleSystem* GetSpeedEffect() const { return speedEffect.get(); }
  void PointGained();
  void PointLosed();
  void SettingDecreasingColor();

  // Can be slightly below zero after the countdown's last frame.
  float invulnerableSeconds() const { return isInvunable; }

 private:
  void ShowSign(const std::shared_ptr<engine::Sprite>& sign);
  void Resize();
  void SetBodyMaterial(const std::shared_ptr<engine::Material>& material);
  void SetBodyColor(const std::string& property, const engine::Color& color);

  engine::Ref<engine::ParticleSystem> speedEffect;
  engine::Ref<GameMaster> gm;
  engine::Vector3 maxSize{3, 3, 3};
  engine::Vector3 minSize{1, 1, 1};
  // With shadowColor, what BackToNormalColor restores after a flash; SetMyColor keeps it equal to
  // myColor.
  engine::Color mainColor;
  engine::Color shadowColor;
  float isInvunable = 0;
};
