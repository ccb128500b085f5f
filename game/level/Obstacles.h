#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// A deadly obstacle: slides from side to side ("x") or keeps turning ("y" with rotateNow). The hero
// reacts to its "Obstacles" tag; the obstacle itself only moves.
class Obstacles : public engine::Behaviour {
 public:
  std::string dir;                     // "x": sliding, "y": turning
  engine::Ref<engine::Transform> obj;  // the moving part
  bool rotateNow = false;              // selects turning

  void Start() override;
};
