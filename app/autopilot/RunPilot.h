#pragma once
// Steers the running hero as a player does with one finger: keeps the pointer down, looks at the
// track ahead and drags towards the line worth most — partners of the hero's colour, wanted gates
// and diamonds — away from wrong colours, lava, walls it cannot afford and anything that kills.
// Told to lose, it heads for the line worth least instead.
#include <cstdint>
#include <string>
#include <vector>

#include "app/autopilot/Lookout.h"
#include "engine/input/ScriptedInput.h"

class RunPilot {
 public:
  explicit RunPilot(engine::ScriptedInput& input, bool toLose = false) : input_(input), toLose_(toLose) {}

  // One frame of steering, before the world's frame, while the hero runs.
  void Steer();
  // Lifts the finger, when the run is over or the scene changes.
  void Lift();
  void Forget();

  // The line the hero is heading for, for tests and the frame log.
  float targetX() const { return targetX_; }

  // The worth of running along `laneX` from `heroX` at `heroZ` through `ahead`.
  struct Hero {
    float x, z, halfWidth;
    std::string color;
    int partners;
    bool invulnerable;
    float lateralPerForward;  // sideways units the hero can cover per unit run forward
  };
  static float LaneWorth(float laneX, const Hero& hero, const std::vector<Thing>& ahead);

 private:
  // What the lanes share of `ahead`, by the same index: each gate's worth, and whether a thing has
  // the hero's colour.
  struct Ahead {
    std::vector<float> gateWorth;
    std::vector<uint8_t> heroColored;
    void Read(const Hero& hero, const std::vector<Thing>& ahead);
  };
  static float LaneWorth(float laneX, const Hero& hero, const std::vector<Thing>& ahead, const Ahead& seen);

  engine::ScriptedInput& input_;
  bool toLose_;
  Lookout lookout_;
  int frame_ = 0;
  bool pressed_ = false;
  engine::Vector2 pointer_{0, 0};
  float targetX_ = 0;
  Ahead seen_;  // storage kept between frames
};
