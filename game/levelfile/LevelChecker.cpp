#include "game/levelfile/LevelChecker.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "game/scenes/HeroPrefab.h"

namespace {

constexpr float Half = LevelSizes::TrackHalfWidth;
constexpr float Slack = 1e-3f;  // pieces of rows are placed by float arithmetic

std::string Num(float v) { return LevelProblem::FormatNumber(v); }
std::string ObjectPlace(int source) { return "/objects/" + std::to_string(source); }
std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// What an object covers on the ground, for the rules about the track's bounds.
struct Footprint {
  std::string what;
  int source = -1;
  bool hasX = true;  // camera triggers span the track and have no x of their own
  float x0 = 0, x1 = 0, z0 = 0, z1 = 0;
  bool grounded = true;  // stands on the ground; pickups and camera triggers may hang over a gap

  bool PointInX() const { return x0 == x1; }
  bool PointInZ() const { return z0 == z1; }
  std::string AlongX() const {
    return what + (PointInX() ? " at x = " + Num(x0) + " lies"
                              : " from x " + Num(x0) + " to " + Num(x1) + " reaches");
  }
  std::string AlongZ() const {
    return what + (PointInZ() ? " at z = " + Num(z0) + " lies"
                              : " from z " + Num(z0) + " to " + Num(z1) + " reaches");
  }
};

Footprint Point(std::string what, const Placement& p) {
  return {std::move(what), p.source, true, p.x, p.x, p.z, p.z};
}
Footprint Wide(std::string what, const Placement& p, float width, float length = 0.0f) {
  return {std::move(what), p.source, true, p.x - width / 2, p.x + width / 2, p.z, p.z + length};
}

// Everything that stands on the track; water, floating props and scenery lie beside it.
std::vector<Footprint> TrackFootprints(const LevelData& level) {
  std::vector<Footprint> all;
  for (const PartnerData& p : level.partners) all.emplace_back(Point("the partner", p)).grounded = false;
  for (const DiamondData& d : level.diamonds) all.emplace_back(Point("the diamond", d)).grounded = false;
  for (const ColorGateData& g : level.colorGates) all.push_back(Wide("the colour gate", g, g.width));
  for (const ObstacleData& o : level.obstacles) all.push_back(Wide("the obstacle", o, o.width));
  for (const ButtonGateData& g : level.buttonGates) {
    all.push_back(Wide("the button gate", g, g.width));
    Placement button = g;
    button.x = g.buttonX;
    button.z = g.buttonZ;
    all.push_back(Point("the button gate's button", button));
  }
  for (const SwingLeafData& s : level.swingLeaves) all.push_back(Wide("the swinging leaf", s, s.width));
  for (const BrickWallData& w : level.brickWalls) all.push_back(Wide("the brick wall", w, w.Width()));
  for (const TrapData& t : level.traps) all.push_back(Wide("the trap", t, t.width));
  for (const RotatorData& r : level.rotators) all.push_back(Wide("the rotator", r, r.width));
  for (const LavaData& l : level.lavas) all.push_back(Wide("the lava", l, l.width, l.length));
  for (const CamTriggerData& c : level.camTriggers) {
    Footprint f = Point(c.raise ? "the camera raiser" : "the camera lowerer", c);
    f.hasX = false;
    f.grounded = false;
    all.push_back(f);
  }
  std::stable_sort(all.begin(), all.end(),
                   [](const Footprint& a, const Footprint& b) { return a.source < b.source; });
  return all;
}

class Rules {
 public:
  explicit Rules(const LevelData& level_) : level(level_) {}

  std::vector<LevelProblem> Run() {
    Finale();
    for (const Footprint& f : TrackFootprints(level)) {
      Bounds(f);
      Ground(f);
    }
    Buttons();
    Scenery();
    Bobs();
    Walls();
    Gates();
    PowerUp();
    // File order reads best: the level-wide problems first, then object by object.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<LevelProblem> problems;
    for (auto& [source, problem] : found) problems.push_back(std::move(problem));
    return problems;
  }

 private:
  enum class Rule { Width, Length, Start, Finale, Approach, Ground };

  void Add(int source, std::string place, std::string problem, bool warning = false) {
    found.emplace_back(source, LevelProblem{level.file, std::move(place), std::move(problem), warning});
  }
  // A row of twenty partners off the track is one mistake, told once.
  void AddOnce(const Footprint& f, Rule rule, std::string problem) {
    if (told.insert({f.source, rule}).second) Add(f.source, ObjectPlace(f.source), std::move(problem));
  }

  void Finale() {
    if (!level.finale) {
      Add(-1, "", "the level has no finale (add \"finale\" with the kind \"tester\" or \"boss\")");
      return;
    }
    const float z = level.finale->z;
    if (z > level.track.length + Slack) {
      Add(-1, "/finale/z",
          "the finale at z = " + Num(z) +
              " lies past the end of the track at z = " + Num(level.track.length));
    } else if (const TrackSegment* s = level.track.SegmentAt(z);
               s != nullptr && s->kind == SegmentKind::Gap) {
      Add(-1, "/finale/z",
          "the finale at z = " + Num(z) + " stands on a gap in the track (z " + Num(s->startZ) + " to " +
              Num(s->endZ) + ")");
    }
    if (level.finale->kind == FinaleKind::Tester)
      Bell();
    else
      BossBlows();
  }

  // The weight flies to total / 5 + fixedPoint, the total running from 25 (a bad tap, no partner)
  // to 76 (a perfect one with 25); the bell rings for flights that reach it.
  void Bell() {
    const FinaleData& f = *level.finale;
    const float low = 25.0f / 5 + static_cast<float>(f.fixedPoint);
    const float high = 76.0f / 5 + static_cast<float>(f.fixedPoint);
    const float ring = f.columnHeight - LevelSizes::BellReach;
    if (ring >= high)
      Add(-1, "/finale/columnHeight",
          "the bell at " + Num(f.columnHeight) + " never rings: the highest flight reaches " + Num(high), true);
    else if (ring < low)
      Add(-1, "/finale/columnHeight",
          "the bell at " + Num(f.columnHeight) + " rings for every tap: the lowest flight reaches " + Num(low), true);
  }

  // A hero at its starting size lasts LevelSizes::HeroFightSeconds against the boss's rhythm; a
  // steady tapper lands about LevelSizes::BlowsPerSecond blows a second.
  void BossBlows() {
    const FinaleData& f = *level.finale;
    const int blows = static_cast<int>(std::ceil(f.health / f.damageRate - 1e-4f));
    const int most = static_cast<int>(LevelSizes::HeroFightSeconds * LevelSizes::BlowsPerSecond);
    if (blows > most)
      Add(-1, "/finale/health",
          "the boss takes " + std::to_string(blows) + " blows (health " + Num(f.health) + ", damageRate " +
              Num(f.damageRate) + "), more than the " + std::to_string(most) +
              " a hero at its starting size can land before it falls",
          true);
  }

  // Along z one problem per piece is enough: past the end of the track is also past the finale.
  void Bounds(const Footprint& f) {
    if (f.hasX && (f.x0 < -Half - Slack || f.x1 > Half + Slack))
      AddOnce(f, Rule::Width, f.AlongX() + " outside the track (x " + Num(-Half) + " to " + Num(Half) + ")");
    const float finale = level.finale ? level.finale->z : level.track.length;
    const float approach = finale - LevelSizes::FinaleClearance;
    if (f.z1 > level.track.length + Slack)
      AddOnce(f, Rule::Length, f.AlongZ() + " past the end of the track at z = " + Num(level.track.length));
    else if (f.z0 < LevelSizes::StartClearance)
      AddOnce(f, Rule::Start,
              f.AlongZ() + " where the hero starts (z 0 to " + Num(LevelSizes::StartClearance) +
                  " must stay clear)");
    else if (level.finale && f.z0 > finale + Slack)
      AddOnce(f, Rule::Finale,
              f.what + " at z = " + Num(f.z0) + " lies beyond the finale at z = " + Num(finale));
    else if (level.finale && f.z1 > approach + Slack)
      AddOnce(f, Rule::Approach,
              f.AlongZ() + (f.PointInZ() ? " in" : " into") + " the finale's approach (z " +
                  Num(std::max(approach, 0.0f)) + " to " + Num(finale) + " must stay clear)");
  }

  // A gap has no ground: what stands on the track would hang in the air there.
  void Ground(const Footprint& f) {
    if (!f.grounded) return;
    for (const TrackSegment& s : level.track.segments) {
      if (s.kind != SegmentKind::Gap) continue;
      const bool over = f.PointInZ() ? f.z0 >= s.startZ && f.z0 < s.endZ : f.z0 < s.endZ && f.z1 > s.startZ;
      if (over) {
        AddOnce(f, Rule::Ground,
                f.AlongZ() + " over a gap in the track (z " + Num(s.startZ) +
                    " to " + Num(s.endZ) + "), where there is no ground to stand on");
        return;
      }
    }
  }

  void Buttons() {
    for (const ButtonGateData& g : level.buttonGates)
      if (g.buttonZ >= g.z)
        Add(g.source, ObjectPlace(g.source) + "/button",
            "the button at z = " + Num(g.buttonZ) + " must come before its gate at z = " + Num(g.z));
  }

  void Scenery() {
    for (const SceneryData& s : level.scenery) {
      const std::string_view prop = SceneryPropNames[static_cast<size_t>(s.prop)];
      if (std::abs(s.x) < LevelSizes::SceneryClearance)
        Add(s.source, ObjectPlace(s.source),
            "the " + std::string(prop) + " at x = " + Num(s.x) + " stands on the track (scenery stands " +
                Num(LevelSizes::SceneryClearance) + " or more from the middle)");
      const std::optional<LevelTheme> home = ThemeOf(s.prop);
      if (level.theme && home && *home != *level.theme)
        Add(s.source, ObjectPlace(s.source),
            "the " + std::string(prop) + " does not fit the " +
                Quoted(LevelThemeNames[static_cast<size_t>(*level.theme)]) + " theme (it belongs to " +
                Quoted(LevelThemeNames[static_cast<size_t>(*home)]) + ")",
            true);
    }
  }

  // Props that say where they are; the others fit every theme.
  static std::optional<LevelTheme> ThemeOf(SceneryProp prop) {
    switch (prop) {
      case SceneryProp::Cactus:
      case SceneryProp::Palm:
        return LevelTheme::Desert;
      case SceneryProp::Snowman:
        return LevelTheme::Snow;
      default:
        return std::nullopt;
    }
  }

  void Bobs() {
    for (const BobData& b : level.bobs) {
      bool afloat = std::abs(b.x) <= Half && level.track.IsGapAt(b.z);  // water shows through a gap
      for (const WaterData& w : level.waters) {
        const bool side = w.side == WaterSide::Left    ? b.x < -Half
                          : w.side == WaterSide::Right ? b.x > Half
                                                       : std::abs(b.x) > Half;
        afloat = afloat || (side && b.z >= w.z && b.z <= w.z + w.length);
      }
      if (!afloat)
        Add(b.source, ObjectPlace(b.source),
            "the " + std::string(BobPropNames[static_cast<size_t>(b.prop)]) + " at x = " + Num(b.x) +
                ", z = " + Num(b.z) + " has no water under it",
            true);
    }
  }

  // Each wall takes 10 partners; the hero can only have gathered those standing before it, less what
  // earlier walls took. Colours and choices are left to the designer: this is the best case.
  void Walls() {
    std::vector<const BrickWallData*> walls;
    for (const BrickWallData& w : level.brickWalls) walls.push_back(&w);
    std::stable_sort(walls.begin(), walls.end(), [](auto* a, auto* b) { return a->z < b->z; });
    int taken = 0;
    for (const BrickWallData* w : walls) {
      const auto before = std::count_if(level.partners.begin(), level.partners.end(),
                                        [&](const PartnerData& p) { return p.z < w->z; });
      const int available = std::max(0, static_cast<int>(before) - taken);
      if (available < LevelSizes::WallCost)
        Add(w->source, ObjectPlace(w->source),
            "the brick wall at z = " + Num(w->z) + " takes " + std::to_string(LevelSizes::WallCost) +
                " partners, but the hero can have at most " + std::to_string(available) + " by then",
            true);
      taken += LevelSizes::WallCost;
    }
  }

  // The hero stops growing when its size lands exactly on the cap, and from then on a gain cannot
  // start the power-up: a target beyond that many partners is never reached.
  void PowerUp() {
    const HeroTuning hero;
    const float step = level.tuning.increaseRate.value_or(hero.increaseRate);
    float size = hero.startScale;
    int gains = 0;
    while (size != 3.0f && gains < 1000) {
      size += step;
      ++gains;
      if (size > 3.0f) return;  // steps past the cap: growth never stops
    }
    if (size == 3.0f && level.tuning.toObtainPowerUp > gains)
      Add(-1, "/tuning/toObtainPowerUp",
          "the power-up needs " + std::to_string(level.tuning.toObtainPowerUp) +
              " partners, but with a size step of " + Num(step) + " the hero stops growing after " +
              std::to_string(gains) + " and can no longer start it",
          true);
  }

  // Gates at one z side by side are a choice; a lone gate after a lone gate of its colour does nothing.
  void Gates() {
    std::vector<const ColorGateData*> gates;
    for (const ColorGateData& g : level.colorGates) gates.push_back(&g);
    std::stable_sort(gates.begin(), gates.end(), [](auto* a, auto* b) { return a->z < b->z; });
    std::vector<std::vector<const ColorGateData*>> rows;
    for (const ColorGateData* g : gates) {
      if (rows.empty() || g->z - rows.back().front()->z > 0.5f) rows.emplace_back();
      rows.back().push_back(g);
    }
    for (size_t i = 1; i < rows.size(); ++i) {
      if (rows[i].size() != 1 || rows[i - 1].size() != 1) continue;
      const ColorGateData& now = *rows[i].front();
      const ColorGateData& before = *rows[i - 1].front();
      if (now.color != before.color) continue;
      const std::string colour = Quoted(LevelData::ColorName(now.color));
      Add(now.source, ObjectPlace(now.source),
          "the " + colour + " colour gate at z = " + Num(now.z) + " repeats the single " + colour +
              " gate at z = " + Num(before.z) + " before it",
          true);
    }
  }

  const LevelData& level;
  std::vector<std::pair<int, LevelProblem>> found;
  std::set<std::pair<int, Rule>> told;
};

}  // namespace

std::vector<LevelProblem> LevelChecker::Check(const LevelData& level) { return Rules(level).Run(); }
