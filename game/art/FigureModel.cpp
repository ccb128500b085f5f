#include "game/art/FigureModel.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/art/MeshBuilder.h"
#include "game/art/MeshCache.h"
#include "game/art/ModelNodes.h"

using namespace engine;

namespace {

struct Detail {
  int sphereLon, sphereLat, limbSegments, capRings, round, smallLon, smallLat;
};

Detail DetailOf(int level) {
  if (level >= 2) return {16, 10, 10, 2, 2, 10, 6};
  if (level == 1) return {10, 6, 8, 1, 1, 8, 4};
  if (level == 0) return {6, 4, 5, 1, 0, 5, 3};  // a crowd's far figures
  return {4, 2, 3, 1, 0, 4, 2};                   // and the farthest, a few pixels tall
}

// A crowd's figure parts switch to their far meshes below this many pixels across and to their
// tiny ones below the next; the eyes, which have none from afar, go once they are dots.
constexpr float kFarPixels = 40;
constexpr float kNoEyesPixels = 20;
constexpr float kTinyPixels = 10;

// A capsule hanging from its joint at the origin down `length`, its round ends past both joints.
std::shared_ptr<Mesh> Limb(float radius, float length, const Detail& d) {
  return MeshCache::Get(
      MeshCache::Key("figure-limb", {radius, length, float(d.limbSegments), float(d.capRings)}), [&] {
        MeshBuilder b("Limb");
        b.Add(MeshBuilder::Capsule(radius, length + radius, d.limbSegments, d.capRings),
              {0, -length * 0.5f, 0});
        return b.Mesh();
      });
}

std::shared_ptr<Mesh> Ball(float radius, const Vector3& centre, int lon, int lat) {
  return MeshCache::Get(
      MeshCache::Key("figure-ball", {radius, centre.x, centre.y, centre.z, float(lon), float(lat)}), [&] {
        MeshBuilder b("Ball");
        b.Add(MeshBuilder::Sphere(radius, lon, lat), centre);
        return b.Mesh();
      });
}

std::shared_ptr<Mesh> Block(const Vector3& size, const Vector3& centre, float radius, int round) {
  if (round <= 0) radius = 0;  // the far figures' blocks are plain boxes
  return MeshCache::Get(MeshCache::Key("figure-block", {size.x, size.y, size.z, centre.x, centre.y, centre.z,
                                                        radius, float(round)}),
                        [&] {
                          MeshBuilder b("Block");
                          b.Add(MeshBuilder::RoundedBox(size, radius, round), centre);
                          return b.Mesh();
                        });
}

// An empty joint; the part's own mesh hangs from it.
Transform* Joint(Transform* parent, const char* name, const Vector3& at) {
  return ModelNodes::Node(parent, name, at)->transform();
}

// A part's mesh and its stand-ins from afar (null where the part has none).
struct PartMeshes {
  std::shared_ptr<Mesh> near, far, tiny;
};

// Every mesh of a figure of one shape. A level builds hundreds of partners of the same shape, so
// the set is looked up once per figure instead of part by part by name.
struct FigureMeshes {
  PartMeshes pelvis, torso, head, eyes, hair, upperArm, forearm, hand, leg, foot;
  std::shared_ptr<Mesh> horns, brows;
};

// The style's values that shape its meshes (not its materials).
std::vector<float> ShapeOf(const FigureStyle& s) {
  return {float(s.detail), s.headRadius, s.torsoSize.x, s.torsoSize.y, s.torsoSize.z, s.upperArmLength,
          s.forearmLength, s.armRadius, s.handRadius, s.legLength, s.legRadius, s.footSize.x, s.footSize.y,
          s.footSize.z, float(s.hair), float(s.horns), float(s.brows)};
}

FigureMeshes MakeMeshes(const FigureStyle& s) {
  const Detail d = DetailOf(s.detail), f = DetailOf(0), t = DetailOf(-1);
  FigureMeshes m;
  const Vector3 pelvis(s.torsoSize.x * 0.86f, 0.32f, s.torsoSize.z * 0.9f);
  m.pelvis = {Block(pelvis, {0, -0.03f, 0}, 0.12f, d.round), Block(pelvis, {0, -0.03f, 0}, 0, f.round), nullptr};
  const Vector3 torsoCentre(0, s.torsoSize.y * 0.5f, 0);
  m.torso = {Block(s.torsoSize, torsoCentre, 0.17f, d.round), Block(s.torsoSize, torsoCentre, 0, f.round), nullptr};
  const float R = s.headRadius;
  const Vector3 centre(0, R * 0.92f, 0);
  m.head = {Ball(R, centre, d.sphereLon, d.sphereLat), Ball(R, centre, f.sphereLon, f.sphereLat),
            Ball(R, centre, t.sphereLon, t.sphereLat)};
  m.eyes.near = MeshCache::Get(MeshCache::Key("figure-eyes", {R, float(d.smallLon)}), [&] {
    MeshBuilder b("Eyes");
    for (float side : {-1.0f, 1.0f}) {
      Vector3 dir = glm::normalize(Vector3(side * 0.36f, 0.12f, 0.92f));
      b.Add(MeshBuilder::Sphere(1, d.smallLon, d.smallLat), centre + dir * (R * 0.95f), {0, side * 21.0f, 0},
            Vector3(0.06f, 0.09f, 0.04f) * (R / 0.36f));
    }
    return b.Mesh();
  });
  m.eyes.far = std::make_shared<Mesh>();  // the eyes have no stand-in: from afar they are left out
  m.hair = {Ball(R * 1.05f, {0, 0, 0}, d.sphereLon, d.sphereLat), Ball(R * 1.05f, {0, 0, 0}, f.sphereLon, f.sphereLat),
            Ball(R * 1.05f, {0, 0, 0}, t.sphereLon, t.sphereLat)};
  if (s.horns)
    m.horns = MeshCache::Get(MeshCache::Key("figure-horns", {R}), [&] {
    MeshBuilder b("Horns");
    for (float side : {-1.0f, 1.0f})
      b.Add(MeshBuilder::Cone(R * 0.22f, R * 0.7f, 10), centre + Vector3(side * 0.62f * R, 0.82f * R, 0),
            {0, 0, -side * 28.0f});
    return b.Mesh();
  });
  if (s.brows)
    m.brows = MeshCache::Get(MeshCache::Key("figure-brows", {R}), [&] {
    MeshBuilder b("Brows");
    for (float side : {-1.0f, 1.0f})
      b.Add(MeshBuilder::Box({R * 0.42f, R * 0.1f, R * 0.12f}), centre + Vector3(side * 0.33f * R, 0.42f * R, 0.86f * R),
            {0, side * 20.0f, side * 18.0f});
    return b.Mesh();
  });
  m.upperArm = {Limb(s.armRadius, s.upperArmLength, d), Limb(s.armRadius, s.upperArmLength, f),
                Limb(s.armRadius, s.upperArmLength, t)};
  m.forearm = {Limb(s.armRadius * 0.92f, s.forearmLength, d), Limb(s.armRadius * 0.92f, s.forearmLength, f),
               Limb(s.armRadius * 0.92f, s.forearmLength, t)};
  const Vector3 palm(0, -s.handRadius * 0.7f, 0);
  m.hand = {Ball(s.handRadius, palm, d.smallLon, d.smallLat), Ball(s.handRadius, palm, f.smallLon, f.smallLat),
            Ball(s.handRadius, palm, t.smallLon, t.smallLat)};
  m.leg = {Limb(s.legRadius, s.legLength, d), Limb(s.legRadius, s.legLength, f), Limb(s.legRadius, s.legLength, t)};
  const float ankleHeight = FigureModel::HipsHeight - 0.05f - s.legLength;
  const Vector3 footCentre(0, s.footSize.y * 0.5f - ankleHeight, s.footSize.z * 0.22f);
  m.foot = {Block(s.footSize, footCentre, 0.07f, 1), Block(s.footSize, footCentre, 0, f.round), nullptr};
  return m;
}

const FigureMeshes& MeshesOf(const FigureStyle& s) {
  // Meshes never change once made; a handful of shapes exist (hero, partner, boss).
  static std::vector<std::pair<std::vector<float>, std::unique_ptr<FigureMeshes>>> made;
  std::vector<float> shape = ShapeOf(s);
  for (const auto& [key, meshes] : made)
    if (key == shape) return *meshes;
  made.emplace_back(std::move(shape), std::make_unique<FigureMeshes>(MakeMeshes(s)));
  return *made.back().second;
}

}  // namespace

FigureParts FigureModel::Build(Transform* parent, const FigureStyle& s) {
  const FigureMeshes& m = MeshesOf(s);
  // A crowd's figures carry far meshes too; the hero and the boss are always seen close.
  const bool crowd = s.detail <= 1;
  auto draw = [crowd](Renderer* r, const PartMeshes& part, float farBelow = kFarPixels) {
    if (crowd && part.far) r->AddLod(part.far, farBelow);
    if (crowd && part.tiny) r->AddLod(part.tiny, kTinyPixels);
    return r;
  };
  FigureParts parts;
  parts.figure = ModelNodes::Node(parent, "Figure", {0, 0, 0}, {0, 0, 0}, Vector3(s.scale));
  Transform* root = parts.figure->transform();

  parts.hips = Joint(root, "Hips", {0, HipsHeight, 0});
  draw(ModelNodes::Draw(parts.hips->gameObject(), m.pelvis.near, s.legs), m.pelvis);

  // The body: the part that shows the figure's colour, drawn by its one skinned mesh renderer.
  parts.spine = Joint(parts.hips, "Spine", {0, 0.1f, 0});
  parts.body = ModelNodes::Draw<SkinnedMeshRenderer>(parts.spine->gameObject(), m.torso.near, s.body);
  draw(parts.body, m.torso);
  if (s.backSocket)
    parts.backSocket =
        ModelNodes::Node(parts.spine, "BackSocket",
                         {0.08f, s.torsoSize.y * 0.42f, -(s.torsoSize.z * 0.5f + 0.06f)}, {0, 0, -35})
            ->transform();

  // Head, face and hair.
  const float R = s.headRadius;
  const Vector3 centre(0, R * 0.92f, 0);
  parts.head = Joint(parts.spine, "Head", {0, s.torsoSize.y + 0.02f, 0});
  draw(ModelNodes::Draw(parts.head->gameObject(), m.head.near, s.head), m.head);
  draw(ModelNodes::Part(parts.head, "Eyes", m.eyes.near, s.eyes), m.eyes, kNoEyesPixels);
  if (s.hair)
    draw(ModelNodes::Part(parts.head, "Hair", m.hair.near, s.hairColor, centre + Vector3(0, 0.28f * R, -0.2f * R),
                          {0, 0, 0}, {1, 0.78f, 1}),
         m.hair);
  if (s.horns) ModelNodes::Part(parts.head, "Horns", m.horns, s.horn);
  if (s.brows) ModelNodes::Part(parts.head, "Brows", m.brows, s.brow);

  // Arms: shoulder, elbow and wrist joints.
  for (bool left : {true, false}) {
    const float side = left ? -1.0f : 1.0f;
    Transform* arm =
        Joint(parts.spine, left ? "ArmL" : "ArmR", {side * s.shoulderX, s.torsoSize.y - 0.14f, 0});
    draw(ModelNodes::Draw(arm->gameObject(), m.upperArm.near, s.arms), m.upperArm);
    Transform* forearm = Joint(arm, left ? "ForearmL" : "ForearmR", {0, -s.upperArmLength, 0});
    draw(ModelNodes::Draw(forearm->gameObject(), m.forearm.near, s.arms), m.forearm);
    Transform* hand = Joint(forearm, left ? "HandL" : "HandR", {0, -s.forearmLength, 0});
    draw(ModelNodes::Draw(hand->gameObject(), m.hand.near, s.hands), m.hand);
    (left ? parts.armL : parts.armR) = arm;
    (left ? parts.forearmL : parts.forearmR) = forearm;
    (left ? parts.handL : parts.handR) = hand;
  }
  parts.handSocket =
      ModelNodes::Node(parts.handR, "HandSocket", {0, -s.handRadius * 0.7f, 0}, {SocketPitch, 0, 0})->transform();

  // Legs: hip and ankle joints; the soles rest on the figure's ground (y = 0).
  for (bool left : {true, false}) {
    const float side = left ? -1.0f : 1.0f;
    Transform* leg = Joint(parts.hips, left ? "LegL" : "LegR", {side * s.hipX, -0.05f, 0});
    draw(ModelNodes::Draw(leg->gameObject(), m.leg.near, s.legs), m.leg);
    Transform* foot = Joint(leg, left ? "FootL" : "FootR", {0, -s.legLength, 0});
    draw(ModelNodes::Draw(foot->gameObject(), m.foot.near, s.feet), m.foot);
    (left ? parts.legL : parts.legR) = leg;
    (left ? parts.footL : parts.footR) = foot;
  }
  return parts;
}
