/*
 * Assembles the strength tester as a tree of nodes and returns pointers to the pieces that have to
 * be moved, switched or written to later. The column's height sets the rail, ticks, marks, bell,
 * light and camera point, while the base, button and weight keep fixed sizes. Meshes that depend
 * on the height or the mark count carry those values in their cache key; the others are cached
 * under a plain name. Offsets are relative to the parent node, with the column's foot as the
 * root's origin.
 */
#include "game/art/StrengthTesterModel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/math/Mathf.h"
#include "game/art/MeshBuilder.h"
#include "game/art/MeshCache.h"
#include "game/art/ModelNodes.h"
#include "game/art/Palette.h"

using namespace engine;

namespace {
constexpr float kColumnWidth = 1.0f, kColumnDepth = 0.6f;
// Measured from the column's centre line: the shaft ends at 0.5 and its collar at 0.7, so the text
// starts 0.4 clear of the shaft.
constexpr float kMarkSide = 0.9f;  // marks stand to the column's right
}  // namespace

StrengthTesterParts StrengthTesterModel::Build(Transform* parent, const MaterialLibrary& m,
                                               float columnHeight, int markCount) {
  StrengthTesterParts t;
  // The rail is 0.8 shorter than the column, so a very low column would give it a negative size;
  // at the minimum of 2 it is still 1.2 long.
  columnHeight = std::max(columnHeight, 2.0f);
  // A negative count is treated as zero: no ticks, no text slots and an empty `marks`.
  markCount = std::max(markCount, 0);
  t.root = ModelNodes::Node(parent, "StrengthTester");
  Transform* root = t.root->transform();

  t.base =
      ModelNodes::Part(
          root, "Base",
          MeshCache::Get(
              "tester-base",
              [] {
                MeshBuilder b("TesterBase");
                // The platform's front face is at z = -1.3. The wedge, 0.8 deep around -1.7,
                // reaches from there to -2.1, so the two meet without a gap.
                b.Add(MeshBuilder::RoundedBox({4.0f, 0.3f, 2.6f}, 0.12f, 1), {0, 0.15f, 0});
                b.Add(MeshBuilder::Wedge({4.0f, 0.3f, 0.8f}), {0, 0.15f, -1.7f});  // a step up from the front
                return b.Mesh();
              }),
          m.testerBody)
          ->gameObject();

  // The button the hammer lands on: a red pad on a dark ring.
  t.button = ModelNodes::Node(root, "Button", {0, 0, -ButtonDistance});
  // Pad, cap and effect hang under the button node, so moving that node moves all three. The pad's
  // radius of 1.4 around z = -4 ends at -2.6, half a unit before the step.
  ModelNodes::Part(t.button->transform(), "Pad",
                   MeshCache::Get("tester-pad",
                                  [] {
                                    MeshBuilder b("TesterPad");
                                    b.Add(MeshBuilder::Cylinder(1.4f, 0.2f, 24), {0, 0.1f, 0});
                                    return b.Mesh();
                                  }),
                   m.buttonBase);
  ModelNodes::Part(t.button->transform(), "Cap",
                   MeshCache::Get("tester-cap",
                                  [] {
                                    MeshBuilder b("TesterCap");
                                    // The pad fills heights 0 to 0.2 and the cap 0.2 to 0.4. With
                                    // radius 1.05 against 1.4, a ring 0.35 wide stays visible
                                    // around it.
                                    b.Add(MeshBuilder::Cylinder(1.05f, 0.2f, 24), {0, 0.3f, 0});
                                    return b.Mesh();
                                  }),
                   m.testerBody);
  t.buttonEffect =
      ModelNodes::Part(t.button->transform(), "Effect",
                       MeshCache::Get("tester-flash",
                                      [] {
                                        MeshBuilder b("TesterFlash");
                                        // Wider than the pad and centred just above the cap's top,
                                        // so the flash shows around the button instead of inside
                                        // it.
                                        b.Add(MeshBuilder::Torus(1.6f, 0.12f, 32, 6), {0, 0.45f, 0});
                                        return b.Mesh();
                                      }),
                       m.light)
          ->gameObject();
  t.buttonEffect->SetActive(false);

  // The column with its slot, ticks and mark slots.
  t.column =
      ModelNodes::Part(
          root, "Column",
          MeshCache::Get(
              MeshCache::Key("tester-column", {columnHeight}),
              [&] {
                // The height is baked into the vertices, so it must also be in the key; otherwise
                // testers of different heights would share one mesh.
                MeshBuilder b("TesterColumn");
                b.Add(MeshBuilder::RoundedBox({kColumnWidth, columnHeight, kColumnDepth}, 0.12f, 1),
                      {0, columnHeight * 0.5f, 0});
                // A collar around the foot, 0.2 wider on either side. It spans heights 0.15 to
                // 0.45, so its upper half stands out of the 0.3 high platform.
                b.Add(MeshBuilder::RoundedBox({kColumnWidth + 0.4f, 0.3f, kColumnDepth + 0.3f}, 0.08f, 1),
                      {0, 0.3f, 0});
                return b.Mesh();
              }),
          m.testerColumn)
          ->gameObject();
  // The weight's rail up the column's front.
  ModelNodes::Part(t.column->transform(), "Rail",
                   MeshCache::Get(MeshCache::Key("tester-rail", {columnHeight}),
                                  [&] {
                                    MeshBuilder b("TesterRail");
                                    // Runs from 0.6 above the foot to 0.2 below the top: for a
                                    // height of 13 it is 12.2 long around 6.7. Its back touches
                                    // the column's front face.
                                    b.Add(MeshBuilder::Box({0.3f, columnHeight - 0.8f, 0.06f}),
                                          {0, columnHeight * 0.5f + 0.2f, -kColumnDepth * 0.5f - 0.03f});
                                    return b.Mesh();
                                  }),
                   m.testerBody);
  // Marks keep off both ends of the column: for a height of 13 they lie between 1.56 and 11.96.
  const float lowest = columnHeight * 0.12f, highest = columnHeight * 0.92f;
  // Spreads the marks evenly with both ends included; ten marks on a column of 13 are about 1.16
  // apart. A single mark goes to the top, which also avoids dividing by zero. Ticks and text slots
  // both use this, so they stay level with each other.
  auto markHeight = [&](int k) {
    return markCount <= 1
               ? highest
               : lowest + (highest - lowest) * static_cast<float>(k) / static_cast<float>(markCount - 1);
  };
  if (markCount > 0)
    ModelNodes::Part(
        t.column->transform(), "Ticks",
        MeshCache::Get(MeshCache::Key("tester-ticks", {columnHeight, float(markCount)}),
                       [&] {
                         MeshBuilder b("TesterTicks");
                         // Even marks get the long tick and odd ones the short, both centred on
                         // the same x, so a long tick reaches 0.1 further at either end.
                         for (int k = 0; k < markCount; ++k)
                           b.Add(MeshBuilder::Box({k % 2 ? 0.3f : 0.5f, 0.08f, 0.05f}),
                                 {kColumnWidth * 0.5f - 0.15f, markHeight(k), -kColumnDepth * 0.5f - 0.02f});
                         return b.Mesh();
                       }),
        m.finishDark);
  for (int k = 0; k < markCount; ++k) {
    GameObject* mark = ModelNodes::Node(t.column->transform(), "Mark_" + std::to_string(k),
                                        {kMarkSide, markHeight(k), -kColumnDepth * 0.5f - 0.05f});
    // Only the look is set here; the text itself is left to whoever receives `marks`. Anchored at
    // its left edge, a longer text grows away from the column.
    TextMesh* text = mark->AddComponent<TextMesh>();
    text->characterSize = 0.4f;
    text->anchor = TextAnchor::MiddleLeft;
    text->SetColor(Palette::Hazard);
    t.marks.push_back(text);
  }

  // The weight rides on the column's front.
  t.weight =
      ModelNodes::Part(root, "Weight",
                       MeshCache::Get("tester-weight",
                                      [] {
                                        MeshBuilder b("TesterWeight");
                                        // Turned a quarter about x, the cylinder's axis points
                                        // along z and its round face looks at the hero. The mesh
                                        // is centred on the origin, so the node's y is the height
                                        // of the puck's centre.
                                        b.Add(MeshBuilder::Cylinder(0.45f, 0.35f, 20), {0, 0, 0}, {90, 0, 0});
                                        b.Add(MeshBuilder::Torus(0.45f, 0.06f, 20, 6), {0, 0, 0}, {90, 0, 0});
                                        return b.Mesh();
                                      }),
                       m.gold, {0, WeightRest, -kColumnDepth * 0.5f - 0.2f})
          ->gameObject();

  // The bell: a rounded dome with a lip, hanging its underside at the column's height.
  t.bell =
      ModelNodes::Part(
          root, "Bell",
          MeshCache::Get("tester-bell",
                         [] {
                           MeshBuilder b("TesterBell");
                           // The parts overlap to look like one piece: the frustum ends near 0.58,
                           // where the flattened sphere has its centre, and the knob at 1.0 sinks
                           // into the dome's top near 0.95. The bell has the same z as the weight
                           // and so hangs straight above its path.
                           b.Add(MeshBuilder::Frustum(0.75f, 0.45f, 0.55f, 20), {0, 0.3f, 0});
                           b.Add(MeshBuilder::Sphere(0.46f, 20, 10), {0, 0.58f, 0}, {0, 0, 0}, {1, 0.8f, 1});
                           b.Add(MeshBuilder::Torus(0.75f, 0.07f, 24, 6), {0, 0.05f, 0});
                           b.Add(MeshBuilder::Sphere(0.12f, 10, 6), {0, 1.0f, 0});
                           return b.Mesh();
                         }),
          m.gold, {0, columnHeight, -kColumnDepth * 0.5f - 0.2f})
          ->gameObject();

  t.light = ModelNodes::Part(root, "Light",
                             MeshCache::Get("tester-light",
                                            [] {
                                              MeshBuilder b("TesterLight");
                                              b.Add(MeshBuilder::Sphere(0.35f, 12, 8), {0, 0.5f, 0});
                                              for (int i = 0; i < 8; ++i) {
                                                // Eight rays, 45 degrees apart, clockwise from the
                                                // top. The position needs radians, the rotation
                                                // degrees, and the minus sign turns the cone
                                                // outwards: at 90 the ray sits at x = 1.4 and its
                                                // tip points along +x.
                                                float a = 360.0f * static_cast<float>(i) / 8;
                                                float r = a * Mathf::Deg2Rad;
                                                b.Add(MeshBuilder::Cone(0.14f, 0.7f, 8),
                                                      {std::sin(r) * 1.4f, 0.5f + std::cos(r) * 1.4f, 0},
                                                      {0, 0, -a});
                                              }
                                              return b.Mesh();
                                            }),
                             m.light, {0, columnHeight, -kColumnDepth * 0.5f - 0.6f})
                ->gameObject();
  t.light->SetActive(false);

  // Height and distance both grow with the column, so tall and short testers are framed alike; 13
  // gives y = 7.15 and z = -15.6.
  t.focusCamera = ModelNodes::Node(root, "FocusCamera", {0, columnHeight * 0.55f, -columnHeight * 1.2f});
  return t;
}
