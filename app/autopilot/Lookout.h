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
  // What lies between these distances along the track, nearest first; valid until the next call.
  const std::vector<Thing>& Between(float fromZ, float toZ);
  void Forget();

 private:
  struct Watched {
    engine::Ref<engine::Collider> collider;
    Thing thing;
    // Where the collider was last looked at: its box cannot have changed while its transform keeps
    // this stamp and nothing anywhere was reparented (sizes are set when an object is built).
    uint64_t placedStamp = 0;
    uint64_t placedHierarchy = 0;
    bool placed = false;
    // Where a partner's or gate's colour is read, found once.
    engine::Ref<engine::Component> colorSource;
  };
  void Watch(engine::Collider* collider);
  static void Update(Watched& w);
  const std::vector<Watched*>& InTableOrder();

  std::unordered_map<uint64_t, Watched> watched_;
  // The table's entries in its own order (which settles the order of equally near things), made
  // again only after an entry came or went: walking the table itself hops from node to node.
  std::vector<Watched*> order_;
  bool orderStale_ = false;
  std::vector<engine::Collider*> found_;  // newly seen colliders, kept between looks
  std::vector<Thing> between_;            // Between's answer, its storage kept between calls
  int observations_ = 0;
};
