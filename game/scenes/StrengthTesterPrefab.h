#pragma once
#include "engine/math/Types.h"
#include "game/levelfile/LevelData.h"

class MaterialLibrary;
class StrengthTester;

// The strength tester finale with every scene value: the stop point and the finish at the finale's
// z, the stage beyond them, and the machine (StrengthTesterModel) with its StrengthTester, the
// ground button's ButtonTrigger, the weight's Quata and rigid body, the bell's collider tagged
// "Bell", the column's ColumSetup (marks labelled when the level is built), both confetti systems and
// the power-bar canvas with its pointer and the counter.
//
// The bell hangs with its underside at `columnHeight` (13 by default) above the column's foot, and
// the weight's trigger is a ball of radius WeightRadius: a flight to a height h rings the bell when
// h + WeightRadius passes the bell, that is for h > columnHeight - 0.5. With fixedPoint 0 and the
// default column that is every total from 63 up: a perfect tap with 25 partners (70 and more) rings
// it, an average tap with a handful of partners (around 45, h = 9) falls well short.
class StrengthTesterPrefab {
 public:
  static constexpr float WeightRadius = LevelSizes::BellReach;
  static constexpr float BarHalfWidth = 280.0f;  // the pointer runs from -280 to 280 on the bar
  // Long enough for the machine wherever a hammer of scale up to about 30 puts it (60 + 6 × scale
  // past the finish): a size that steps past the cap keeps growing with every partner.
  static constexpr float StageLength = 260.0f;
  // The button's trigger: a low box around the pad. It is wide because the hero walks towards the
  // middle only until it is 3.3 units from its end point, so one that came in along the track's edge
  // swings from up to 2.6 units aside (and its hammer hangs from the right hand).
  static constexpr engine::Vector3 ButtonTriggerSize{9.0f, 2.5f, 4.0f};

  // `groundHeight` is the track's height at the finale's z.
  static StrengthTester* Build(const MaterialLibrary& materials, const FinaleData& finale, float groundHeight,
                               float lastEndPointHeight);
};
