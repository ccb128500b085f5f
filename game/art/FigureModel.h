#pragma once
// The chunky figure the hero, the partners and the boss share: named parts for procedural animation,
// each pivoting at its joint, with the body (the part that shows the colour) drawn by a skinned mesh
// renderer on "Spine".
//
//   Figure                   the animator's object; its local origin is between the feet
//   └ Hips (0, 1, 0)         pelvis, parent of the spine and the legs
//     ├ Spine                the body (SkinnedMeshRenderer), parent of the head and the arms
//     │ ├ Head
//     │ ├ ArmL > ForearmL > HandL
//     │ ├ ArmR > ForearmR > HandR > HandSocket
//     │ └ BackSocket         (not on a partner)
//     ├ LegL > FootL
//     └ LegR > FootR
//
// The figure faces +Z, +X is its right: ArmL, LegL and the rest of the left side sit at -X. Arms and
// legs hang straight down from their joints at rest. At scale 1 the figure is about 2.6 units tall.
// HandSocket holds a hammer with its handle along the forearm's forward (+Z) and tipped a little up;
// BackSocket holds one across the back, head over the right shoulder.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"

struct FigureStyle {
  float scale = 1;  // of the Figure node
  int detail = 2;   // 1: light meshes for crowds of partners, 2: the hero's
  float headRadius = 0.36f;
  engine::Vector3 torsoSize{0.78f, 0.82f, 0.52f};
  float shoulderX = 0.47f;  // joints of the arms from the middle
  float upperArmLength = 0.36f, forearmLength = 0.32f, armRadius = 0.1f, handRadius = 0.13f;
  float hipX = 0.18f;  // joints of the legs from the middle
  float legLength = 0.82f, legRadius = 0.13f;
  engine::Vector3 footSize{0.25f, 0.16f, 0.38f};
  bool hair = true;
  bool horns = false;
  bool brows = false;  // a cross frown, for the boss
  bool backSocket = true;  // a partner carries nothing on its back

  std::shared_ptr<engine::Material> body, head, hairColor, eyes, arms, hands, legs, feet, horn, brow;
};

struct FigureParts {
  engine::GameObject* figure = nullptr;
  engine::Transform *hips = nullptr, *spine = nullptr, *head = nullptr;
  engine::Transform *armL = nullptr, *armR = nullptr, *forearmL = nullptr, *forearmR = nullptr;
  engine::Transform *handL = nullptr, *handR = nullptr;
  engine::Transform *legL = nullptr, *legR = nullptr, *footL = nullptr, *footR = nullptr;
  engine::Transform *handSocket = nullptr, *backSocket = nullptr;
  engine::SkinnedMeshRenderer* body = nullptr;
};

class FigureModel {
 public:
  static constexpr float HipsHeight = 1.0f;  // the animations pose "Hips" about (0, 1, 0)
  static constexpr float SocketPitch = 80.0f;  // the hand socket tips the handle this far up from the forearm

  static FigureParts Build(engine::Transform* parent, const FigureStyle& style);
  // The names of the animated parts, for checks.
  static constexpr const char* PartNames[] = {"Hips",     "Spine",    "Head",  "ArmL",  "ArmR",
                                              "ForearmL", "ForearmR", "HandL", "HandR", "LegL",
                                              "LegR",     "FootL",    "FootR"};
};
