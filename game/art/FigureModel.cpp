#include "game/art/FigureModel.h"

#include <cmath>
#include <string>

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

}  // namespace

FigureParts FigureModel::Build(Transform* parent, const FigureStyle& s) {
  const Detail d = DetailOf(s.detail);
  // A crowd's figures carry far meshes too; the hero and the boss are always seen close.
  const bool crowd = s.detail <= 1;
  const Detail f = DetailOf(0), t = DetailOf(-1);
  auto far = [crowd](Renderer* r, std::shared_ptr<Mesh> mesh, float belowPixels = kFarPixels) {
    if (crowd) r->AddLod(std::move(mesh), belowPixels);
    return r;
  };
  auto tiny = [crowd](Renderer* r, std::shared_ptr<Mesh> mesh) {
    if (crowd) r->AddLod(std::move(mesh), kTinyPixels);
  };
  FigureParts parts;
  parts.figure = ModelNodes::Node(parent, "Figure", {0, 0, 0}, {0, 0, 0}, Vector3(s.scale));
  Transform* root = parts.figure->transform();

  parts.hips = Joint(root, "Hips", {0, HipsHeight, 0});
  const Vector3 pelvis(s.torsoSize.x * 0.86f, 0.32f, s.torsoSize.z * 0.9f);
  far(ModelNodes::Draw(parts.hips->gameObject(), Block(pelvis, {0, -0.03f, 0}, 0.12f, d.round), s.legs),
      Block(pelvis, {0, -0.03f, 0}, 0, f.round));

  // The body: the part that shows the figure's colour, drawn by its one skinned mesh renderer.
  parts.spine = Joint(parts.hips, "Spine", {0, 0.1f, 0});
  parts.body = ModelNodes::Draw<SkinnedMeshRenderer>(
      parts.spine->gameObject(), Block(s.torsoSize, {0, s.torsoSize.y * 0.5f, 0}, 0.17f, d.round), s.body);
  far(parts.body, Block(s.torsoSize, {0, s.torsoSize.y * 0.5f, 0}, 0, f.round));
  if (s.backSocket)
    parts.backSocket =
        ModelNodes::Node(parts.spine, "BackSocket",
                         {0.08f, s.torsoSize.y * 0.42f, -(s.torsoSize.z * 0.5f + 0.06f)}, {0, 0, -35})
            ->transform();

  // Head, face and hair.
  const float R = s.headRadius;
  const Vector3 centre(0, R * 0.92f, 0);
  parts.head = Joint(parts.spine, "Head", {0, s.torsoSize.y + 0.02f, 0});
  tiny(far(ModelNodes::Draw(parts.head->gameObject(), Ball(R, centre, d.sphereLon, d.sphereLat), s.head),
           Ball(R, centre, f.sphereLon, f.sphereLat)),
       Ball(R, centre, t.sphereLon, t.sphereLat));
  Renderer* eyes = ModelNodes::Part(parts.head, "Eyes",
                   MeshCache::Get(MeshCache::Key("figure-eyes", {R, float(d.smallLon)}),
                                  [&] {
                                    MeshBuilder b("Eyes");
                                    for (float side : {-1.0f, 1.0f}) {
                                      Vector3 dir = glm::normalize(Vector3(side * 0.36f, 0.12f, 0.92f));
                                      b.Add(MeshBuilder::Sphere(1, d.smallLon, d.smallLat),
                                            centre + dir * (R * 0.95f), {0, side * 21.0f, 0},
                                            Vector3(0.06f, 0.09f, 0.04f) * (R / 0.36f));
                                    }
                                    return b.Mesh();
                                  }),
                   s.eyes);
  far(eyes, std::make_shared<Mesh>(), kNoEyesPixels);
  if (s.hair)
    tiny(far(ModelNodes::Part(parts.head, "Hair", Ball(R * 1.05f, {0, 0, 0}, d.sphereLon, d.sphereLat),
                              s.hairColor, centre + Vector3(0, 0.28f * R, -0.2f * R), {0, 0, 0}, {1, 0.78f, 1}),
             Ball(R * 1.05f, {0, 0, 0}, f.sphereLon, f.sphereLat)),
         Ball(R * 1.05f, {0, 0, 0}, t.sphereLon, t.sphereLat));
  if (s.horns)
    ModelNodes::Part(parts.head, "Horns",
                     MeshCache::Get(MeshCache::Key("figure-horns", {R}),
                                    [&] {
                                      MeshBuilder b("Horns");
                                      for (float side : {-1.0f, 1.0f})
                                        b.Add(MeshBuilder::Cone(R * 0.22f, R * 0.7f, 10),
                                              centre + Vector3(side * 0.62f * R, 0.82f * R, 0),
                                              {0, 0, -side * 28.0f});
                                      return b.Mesh();
                                    }),
                     s.horn);
  if (s.brows)
    ModelNodes::Part(parts.head, "Brows",
                     MeshCache::Get(MeshCache::Key("figure-brows", {R}),
                                    [&] {
                                      MeshBuilder b("Brows");
                                      for (float side : {-1.0f, 1.0f})
                                        b.Add(MeshBuilder::Box({R * 0.42f, R * 0.1f, R * 0.12f}),
                                              centre + Vector3(side * 0.33f * R, 0.42f * R, 0.86f * R),
                                              {0, side * 20.0f, side * 18.0f});
                                      return b.Mesh();
                                    }),
                     s.brow);

  // Arms: shoulder, elbow and wrist joints.
  for (bool left : {true, false}) {
    const float side = left ? -1.0f : 1.0f;
    Transform* arm =
        Joint(parts.spine, left ? "ArmL" : "ArmR", {side * s.shoulderX, s.torsoSize.y - 0.14f, 0});
    tiny(far(ModelNodes::Draw(arm->gameObject(), Limb(s.armRadius, s.upperArmLength, d), s.arms),
             Limb(s.armRadius, s.upperArmLength, f)),
         Limb(s.armRadius, s.upperArmLength, t));
    Transform* forearm = Joint(arm, left ? "ForearmL" : "ForearmR", {0, -s.upperArmLength, 0});
    tiny(far(ModelNodes::Draw(forearm->gameObject(), Limb(s.armRadius * 0.92f, s.forearmLength, d), s.arms),
             Limb(s.armRadius * 0.92f, s.forearmLength, f)),
         Limb(s.armRadius * 0.92f, s.forearmLength, t));
    Transform* hand = Joint(forearm, left ? "HandL" : "HandR", {0, -s.forearmLength, 0});
    tiny(far(ModelNodes::Draw(hand->gameObject(),
                              Ball(s.handRadius, {0, -s.handRadius * 0.7f, 0}, d.smallLon, d.smallLat), s.hands),
             Ball(s.handRadius, {0, -s.handRadius * 0.7f, 0}, f.smallLon, f.smallLat)),
         Ball(s.handRadius, {0, -s.handRadius * 0.7f, 0}, t.smallLon, t.smallLat));
    (left ? parts.armL : parts.armR) = arm;
    (left ? parts.forearmL : parts.forearmR) = forearm;
    (left ? parts.handL : parts.handR) = hand;
  }
  parts.handSocket =
      ModelNodes::Node(parts.handR, "HandSocket", {0, -s.handRadius * 0.7f, 0}, {SocketPitch, 0, 0})->transform();

  // Legs: hip and ankle joints; the soles rest on the figure's ground (y = 0).
  const float ankleHeight = HipsHeight - 0.05f - s.legLength;
  for (bool left : {true, false}) {
    const float side = left ? -1.0f : 1.0f;
    Transform* leg = Joint(parts.hips, left ? "LegL" : "LegR", {side * s.hipX, -0.05f, 0});
    tiny(far(ModelNodes::Draw(leg->gameObject(), Limb(s.legRadius, s.legLength, d), s.legs),
             Limb(s.legRadius, s.legLength, f)),
         Limb(s.legRadius, s.legLength, t));
    Transform* foot = Joint(leg, left ? "FootL" : "FootR", {0, -s.legLength, 0});
    Vector3 footCentre(0, s.footSize.y * 0.5f - ankleHeight, s.footSize.z * 0.22f);
    far(ModelNodes::Draw(foot->gameObject(), Block(s.footSize, footCentre, 0.07f, 1), s.feet),
        Block(s.footSize, footCentre, 0, f.round));
    (left ? parts.legL : parts.legR) = leg;
    (left ? parts.footL : parts.footR) = foot;
  }
  return parts;
}
