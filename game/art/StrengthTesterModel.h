#pragma once
// The fairground strength tester at the end of a tester level, facing the oncoming hero (-Z):
//
//   StrengthTester            on the track surface, its origin at the column's foot
//   ├ Base                    the platform
//   ├ Button                  the pad the hammer strikes, in front of the machine (m_Trigger)
//   │ └ Effect                hit flash, inactive (the button's Eff)
//   ├ Column                  the graduated column, `columnHeight` tall
//   │ ├ Rail                  the weight's rail up its front
//   │ ├ Ticks                 a tick per mark
//   │ └ Mark_0 … Mark_N-1     3D text slots beside the ticks, bottom first (ColumSetup's marks)
//   ├ Weight                  the puck (m_Target): its local y is its flight height above the foot
//   ├ Bell                    on top, its underside at local y = columnHeight (collider tag "Bell")
//   ├ Light                   the scoring light around the bell, inactive (ringBellObject)
//   └ FocusCamera             where the camera flies after the hit (m_FocusCamera)
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/TextMesh.h"
#include "game/art/MaterialLibrary.h"

struct StrengthTesterParts {
  engine::GameObject* root = nullptr;
  engine::GameObject *base = nullptr, *button = nullptr, *buttonEffect = nullptr, *column = nullptr;
  engine::GameObject *weight = nullptr, *bell = nullptr, *light = nullptr, *focusCamera = nullptr;
  std::vector<engine::TextMesh*> marks;  // bottom first
};

class StrengthTesterModel {
 public:
  static constexpr float ButtonDistance = 4.0f;  // the pad's centre in front of the column (-Z)
  static constexpr float WeightRest = 0.35f;     // the weight's local y before the hit

  static StrengthTesterParts Build(engine::Transform* parent, const MaterialLibrary& materials,
                                   float columnHeight = 13.0f, int markCount = 10);
};
