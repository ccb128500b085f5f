#pragma once
// The eight hammer skins as 3D models, ids 0..7 in shop order: classic mallet, sledgehammer,
// double-headed axe-hammer, spiked mace-hammer, cartoon squeaky hammer, stone club, golden war hammer
// and crystal hammer. Each is about one unit long at scale 1, its origin at the grip, its handle
// along +Y up to the head:
//
//   Hammer_0N      the head, drawn in the hero's or the partner's colour (the renderer a hammer
//                  holder or a partner recolours)
//   ├ Handle       the skin's handle
//   ├ Trim         the skin's fixed parts: bands, spikes, blade
//   └ TargetPoint  at the head, where the hand hammer's building pieces fly to (not on a partner's:
//                  nothing flies to a partner's hammer)
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/core/Transform.h"
#include "game/art/MaterialLibrary.h"
#include "game/ui/HammerColor.h"
#include "game/ui/HammerModelMaker.h"

// The hand hammer of the finale is far bigger than the others; its long-handled shape keeps the
// handle slim at that size instead of growing a trunk-thick one.
enum class HammerShape { Standard, LongHandle };

struct HammerMeshes {
  std::shared_ptr<engine::Mesh> head, handle, trim;
  engine::Vector3 target;  // the head's centre
};

// What a partner's hammer draws from afar: a plain stick for the handle, no trim; and from farther
// still a box for the head and a three-sided stick.
struct FarHammerMeshes {
  std::shared_ptr<engine::Mesh> handle, trim, tinyHead, tinyHandle;
};

// A holder with a slot per skin in id order: what a hammer holder or a partner's hand carries. Only
// the shown skin's model is built with it; `maker` builds another one when a skin change shows it.
struct HammerSet {
  engine::GameObject* holder = nullptr;
  std::vector<engine::GameObject*> models;   // m_Hammers; null for a skin not built yet
  std::vector<engine::Renderer*> renderers;  // m_Meshs: each model's head renderer; null likewise
  engine::Transform* targetPoint = nullptr;  // m_TargetPoint: on the holder, at the heads (none from BuildSetOn)
  std::shared_ptr<const HammerModelMaker> maker;
};

class HammerModels {
 public:
  static constexpr int Count = 8;
  static constexpr float TargetHeight = 0.82f;  // the heads' height above the grip, about
  // The long handle lifts everything above LongHandleSplit (the heads, their trims, the handle's top
  // end) by LongHandleLift; the grip end stays where it is.
  static constexpr float LongHandleSplit = 0.45f;
  static constexpr float LongHandleLift = 1.4f;
  static constexpr float LongTargetHeight = TargetHeight + LongHandleLift;

  static std::string ModelName(int id);  // "Hammer_03"
  // The shared meshes of a skin (clamped to 0..7), made once.
  static HammerMeshes Meshes(int id, HammerShape shape = HammerShape::Standard);
  static FarHammerMeshes FarMeshes(int id);
  // A partner's hammer parts switch to their far meshes below this many pixels across, and to the
  // tiny ones below TinyPixels.
  static constexpr float FarPixels = 24;
  static constexpr float TinyPixels = 10;
  // One model under `parent`, its head in the colour's material for that skin.
  static engine::GameObject* Build(engine::Transform* parent, int id, const MaterialLibrary& materials,
                                   HammerColor color, HammerShape shape = HammerShape::Standard);
  // What builds the models of a set: the hero's hammer materials in `color`, or with `partner` the
  // partner materials, the far meshes and no target point.
  static std::shared_ptr<const HammerModelMaker> Maker(const MaterialLibrary& materials, HammerColor color,
                                                       bool partner = false,
                                                       HammerShape shape = HammerShape::Standard);
  // A holder named `name` with model `shown` built and active, the other slots empty. `partner`
  // picks the partner materials instead of the hero's hammer materials.
  static HammerSet BuildSet(engine::Transform* parent, const std::string& name,
                            const MaterialLibrary& materials, HammerColor color, bool partner = false,
                            int shown = 0, HammerShape shape = HammerShape::Standard);
  // The same set made by `maker` straight on `holder` (a partner's hand socket), with no holder node
  // or target point of its own.
  static HammerSet BuildSetOn(engine::GameObject* holder, std::shared_ptr<const HammerModelMaker> maker,
                              int shown);
};
