#pragma once
// What the autopilot sees of the track, as a player reads the screen: the partners with their
// colours, gates, diamonds, hazards, lava, walls and buttons, each with the stretch of track it
// covers. Moving hazards are watched from the moment they appear, so a slider or a spinning bar is
// known by the whole sweep it has shown, not only where it happens to be now.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

enum class ThingKind { Partner, Gate, Diamond, Hazard, Lava, Brick, Button };

struct Thing {
  ThingKind kind;
  float minX, maxX, minZ, maxZ;
  std::string color;  // partners and gates: "Pink", "Green" or "Yellow"
};

class Lookout {
 public:
  // Looks at the scene again; cheap enough to call every few frames.
  void Observe();
  // What lies between these distances along the track, nearest first.
  std::vector<Thing> Between(float fromZ, float toZ) const;
  void Forget();

 private:
  struct Watched {
    engine::Ref<engine::Collider> collider;
    Thing thing;
  };
  void Watch(engine::Collider* collider);
  static void Update(Watched& w);

  std::unordered_map<uint64_t, Watched> watched_;
  std::vector<engine::Collider*> found_;  // newly seen colliders, kept between looks
  int observations_ = 0;
};
