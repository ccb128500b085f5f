#include "app/autopilot/RunPilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "game/core/GameMaster.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerManager.h"

using namespace engine;

namespace {

constexpr float kTrackHalfWidth = 7.5f;
constexpr float kLookAhead = 45;  // about a second and a half of running
constexpr float kLaneStep = 0.25f;
constexpr float kGateHorizon = 80;  // how far past a gate the pilot counts what that colour would bring

// The partners a gate's colour would turn from losses into gains over the stretch after it.
float GateWorth(const Thing& gate, const std::string& heroColor, const std::vector<Thing>& ahead) {
  if (gate.color == heroColor) return 0;
  float worth = 0;
  for (const Thing& t : ahead)
    if (t.kind == ThingKind::Partner && t.minZ > gate.maxZ && t.minZ < gate.maxZ + kGateHorizon) {
      if (t.color == gate.color) worth += 1;
      if (t.color == heroColor) worth -= 1;
    }
  return worth;
}

}  // namespace

float RunPilot::LaneWorth(float laneX, const Hero& hero, const std::vector<Thing>& ahead) {
  Ahead seen;
  seen.Read(hero, ahead);
  return LaneWorth(laneX, hero, ahead, seen);
}

void RunPilot::Ahead::Read(const Hero& hero, const std::vector<Thing>& ahead) {
  // What does not depend on the lane, worked out once for all of them.
  gateWorth.assign(ahead.size(), 0.0f);
  heroColored.assign(ahead.size(), 0);
  for (size_t i = 0; i < ahead.size(); ++i) {
    if (ahead[i].kind == ThingKind::Gate) gateWorth[i] = GateWorth(ahead[i], hero.color, ahead);
    heroColored[i] = ahead[i].color == hero.color;
  }
}

float RunPilot::LaneWorth(float laneX, const Hero& hero, const std::vector<Thing>& ahead, const Ahead& seen) {
  float worth = 0;
  for (size_t i = 0; i < ahead.size(); ++i) {
    const Thing& t = ahead[i];
    const float dz = std::max(0.0f, t.minZ - hero.z);
    // Where the hero will be when it reaches the thing: on its way to the lane, as fast as it can turn.
    const float reach = hero.lateralPerForward * dz;
    const float x = hero.x + std::clamp(laneX - hero.x, -reach, reach);
    if (x + hero.halfWidth < t.minX || x - hero.halfWidth > t.maxX) continue;
    // Good things are aimed at their middle, where a small drift still takes them.
    const float reachOff = (t.maxX - t.minX) * 0.5f + hero.halfWidth;
    const float offCentre = std::fabs(x - (t.minX + t.maxX) * 0.5f) / std::max(reachOff, 1e-3f);
    const float nearness = 1.0f / (1.0f + dz / 15.0f) * (1.0f - 0.3f * offCentre);
    switch (t.kind) {
      case ThingKind::Partner:
        worth += seen.heroColored[i] ? nearness : -1.5f / (1.0f + dz / 15.0f);
        break;
      case ThingKind::Gate:
        worth += nearness * 1.5f * seen.gateWorth[i];
        break;
      case ThingKind::Diamond:
        worth += nearness * 0.4f;
        break;
      case ThingKind::Button:
        worth += nearness * 0.5f;
        break;
      case ThingKind::Lava:
        worth -= 6.0f / (1.0f + dz / 15.0f);
        break;
      case ThingKind::Brick:
        // A wall costs ten partners, or the run when the hero has fewer.
        worth -= hero.partners >= 12 ? 8.0f / (1.0f + dz / 15.0f) : 200.0f;
        break;
      case ThingKind::Hazard:
        if (!hero.invulnerable) worth -= 200.0f;
        break;
    }
  }
  return worth;
}

void RunPilot::Steer() {
  PlayerManager* hero = PlayerManager::instance.get();
  PlayerController* controller = PlayerController::instance.get();
  GameMaster* master = GameMaster::instance.get();
  if (!hero || !controller) return;
  if (frame_++ % 3 == 0) lookout_.Observe();

  const Vector3 at = hero->transform()->position();
  const float forward = std::max(1.0f, controller->runSpeed() * (master ? master->m_SpeedBonus : 1.0f));
  const float lateral = controller->dragLimit() * controller->dragSpeed();  // per second, at full drag
  float halfWidth = 0.6f;
  if (Collider* body = hero->myCollider.get()) halfWidth = body->bounds().extents.x;
  const Hero me{at.x, at.z, halfWidth, hero->myColorName, master ? master->partnersCount : 0,
                hero->invulnerableSeconds() > 0, lateral / forward};

  const std::vector<Thing>& ahead = lookout_.Between(at.z - 1, at.z + kLookAhead);
  seen_.Read(me, ahead);
  float best = targetX_, bestWorth = -1e30f;
  for (float lane = -kTrackHalfWidth; lane <= kTrackHalfWidth + 1e-3f; lane += kLaneStep) {
    // A small pull towards the current line keeps the pilot from wavering between equal choices.
    const float lanes = toLose_ ? -LaneWorth(lane, me, ahead, seen_) : LaneWorth(lane, me, ahead, seen_);
    const float worth = lanes - 0.02f * std::fabs(lane - targetX_);
    if (worth > bestWorth) {
      bestWorth = worth;
      best = lane;
    }
  }
  targetX_ = best;

  // The drag that moves the hero there this frame, no faster than the controller allows.
  const float width = static_cast<float>(Screen::width());
  if (!pressed_ || pointer_.x < width * 0.1f || pointer_.x > width * 0.9f) {
    if (pressed_) input_.Release();
    pointer_ = Vector2(width * 0.5f, Screen::height() * 0.35f);
    input_.Press(pointer_);
    pressed_ = true;
    return;
  }
  const float perViewport = controller->dragSpeed() * std::max(Time::smoothDeltaTime, 1e-4f);
  const float drag = std::clamp((targetX_ - at.x) / perViewport, -controller->dragLimit(), controller->dragLimit());
  pointer_.x += drag * width;
  input_.MoveTo(pointer_);
}

void RunPilot::Lift() {
  if (pressed_) input_.Release();
  pressed_ = false;
}

void RunPilot::Forget() {
  Lift();
  lookout_.Forget();
  frame_ = 0;
  targetX_ = 0;
}
