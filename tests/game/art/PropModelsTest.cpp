/*
 * Builds the game's props through their model builders and measures the result, since gameplay
 * code depends on where parts sit, what they are called and which object moves. Most tests take
 * the parts struct a builder returns, compute world bounds with OwnBounds for one mesh or
 * WorldBounds for the whole tree, and compare them with the sizes passed in. Where a part moves in
 * play, the test sets its transform to the end pose and measures again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "game/art/CollectibleModels.h"
#include "game/art/ObstacleModels.h"
#include "game/art/Palette.h"
#include "game/art/StrengthTesterModel.h"
#include "game/art/TrackModels.h"
#include "tests/game/art/MeshChecks.h"
#include "tests/support/ExpectNear.h"

using namespace engine;

namespace {

class PropModelsTest : public ::testing::Test {
 protected:
  World world;
  MaterialLibrary library;
};

// World bounds of one object's own mesh.
void OwnBounds(GameObject* go, Vector3& lo, Vector3& hi) {
  // Starts inside out, so the first vertex sets both corners whatever its position.
  lo = Vector3(1e9f);
  hi = Vector3(-1e9f);
  Renderer* r = go->GetComponent<Renderer>();
  // A failed ASSERT leaves only this helper, which must return void for that, hence the out
  // parameters. The calling test goes on with the inside-out bounds, so its own checks are likely
  // to fail as well.
  ASSERT_TRUE(r && r->mesh) << go->name;
  for (const Vector3& v : r->mesh->vertices) {
    // The 1 in the fourth component lets the matrix apply its translation. Transforming each
    // vertex, not the corners of a local box, keeps the bounds tight when the part is turned.
    Vector3 w(go->transform()->localToWorldMatrix() * Vector4(v, 1));
    lo = glm::min(lo, w);
    hi = glm::max(hi, w);
  }
}

}  // namespace

TEST_F(PropModelsTest, EveryPropIsWellFormedAndNamed) {
  // Builders are wrapped in functions so that each prop is made inside its own trace. Some return
  // the root itself, others a struct holding it. Names may repeat: both kinds of obstacle have a
  // root called "Obstacle".
  const std::pair<const char*, std::function<GameObject*()>> props[] = {
      {"Diamond", [&] { return CollectibleModels::Diamond(nullptr, library); }},
      {"ColorGate", [&] { return CollectibleModels::ColorGate(nullptr, library, HammerColor::YELLOW).root; }},
      {"Obstacle", [&] { return ObstacleModels::SpinningBar(nullptr, library).root; }},
      {"Obstacle", [&] { return ObstacleModels::SlidingBlock(nullptr, library, 6).root; }},
      {"Gate", [&] { return ObstacleModels::TwoLeafGate(nullptr, library).root; }},
      {"SwingLeaf", [&] { return ObstacleModels::SwingLeaf(nullptr, library).root; }},
      {"Button", [&] { return ObstacleModels::FloorButton(nullptr, library).root; }},
      {"BrickWall", [&] { return ObstacleModels::BrickWall(nullptr, library, 3, 4).root; }},
      {"Lava", [&] { return ObstacleModels::LavaTile(nullptr, library, 15, 20); }},
      {"Track", [&] { return TrackModels::TrackSegment(nullptr, library, 120); }},
      {"Track", [&] { return TrackModels::TrackSegment(nullptr, library, 40, 15, 0, 2); }},
      {"Water", [&] { return TrackModels::WaterPlane(nullptr, library, 30, 200); }},
      {"StopPoint", [&] { return TrackModels::StopPoint(nullptr, library); }},
      {"Finish", [&] { return TrackModels::FinishGate(nullptr, library); }},
      {"PointCube", [&] { return TrackModels::MultiplierCube(nullptr, library).root; }},
      {"StrengthTester", [&] { return StrengthTesterModel::Build(nullptr, library).root; }},
  };
  for (const auto& [name, build] : props) {
    SCOPED_TRACE(name);
    GameObject* root = build();
    EXPECT_EQ(root->name, name);
    EXPECT_GT(ExpectTreeWellFormed(root), 0);
  }
}

TEST_F(PropModelsTest, BrickWallIsMadeOfSeparateBricksInARunningBond) {
  struct Case {
    int rows, columns, bricks;
  };
  // Every second row is shifted and needs one brick more to fill its ends, so the count is rows *
  // columns + rows / 2. For 4 x 10 that is 10 + 11 + 10 + 11 = 42, and for 3 x 5 it is 5 + 6 + 5 =
  // 16.
  for (Case c : {Case{1, 1, 1}, Case{2, 1, 3}, Case{4, 10, 42}, Case{3, 5, 16}}) {
    SCOPED_TRACE(std::to_string(c.rows) + " x " + std::to_string(c.columns));
    BrickWallParts wall = ObstacleModels::BrickWall(nullptr, library, c.rows, c.columns);
    ASSERT_EQ(static_cast<int>(wall.bricks.size()), c.bricks);
    // The root holds nothing but bricks, so its child count must match the list.
    EXPECT_EQ(wall.root->transform()->childCount(), c.bricks);
    std::vector<std::pair<Vector3, Vector3>> boxes;
    for (GameObject* brick : wall.bricks) {
      EXPECT_EQ(brick->transform()->parent(), wall.root->transform()) << brick->name;
      Vector3 lo, hi;
      OwnBounds(brick, lo, hi);
      boxes.emplace_back(lo, hi);
    }
    // No two bricks overlap, so each can fall on its own.
    for (size_t a = 0; a < boxes.size(); ++a)
      for (size_t b = 0; b < a; ++b) {
        // On each axis, the lower of the two highs minus the higher of the two lows. Spans 0 to 1
        // and 0.5 to 2 give 1 - 0.5 = 0.5, while spans that are apart give a negative number. Two
        // boxes share volume only if all three are positive; the small tolerance lets touching
        // faces pass.
        Vector3 overlap =
            glm::min(boxes[a].second, boxes[b].second) - glm::max(boxes[a].first, boxes[b].first);
        EXPECT_FALSE(overlap.x > 1e-4f && overlap.y > 1e-4f && overlap.z > 1e-4f)
            << wall.bricks[a]->name << " overlaps " << wall.bricks[b]->name;
      }
    Vector3 lo, hi;
    WorldBounds(wall.root, lo, hi);
    // The outer faces stay 0.02 inside the nominal grid on each side, which takes 0.04 off the
    // width. The full width also shows that the shifted rows end level with the others.
    EXPECT_NEAR(hi.x - lo.x, c.columns * ObstacleModels::BrickWidth - 0.04f, 1e-3f);
    EXPECT_NEAR(hi.y, c.rows * ObstacleModels::BrickHeight - 0.02f, 1e-3f);
    EXPECT_NEAR(lo.y, 0.02f, 1e-3f);
    // Opposite ends add up to zero only when the wall is centred on its root.
    EXPECT_NEAR(lo.x + hi.x, 0.0f, 1e-3f);
  }
}

TEST_F(PropModelsTest, FloorButtonCapIsChildOneAndSinksFlush) {
  ButtonParts button = ObstacleModels::FloorButton(nullptr, library);
  // The order of the children is part of the contract: the cap must be at index 1. The count is
  // asserted because GetChild follows.
  ASSERT_EQ(button.root->transform()->childCount(), 2);
  EXPECT_EQ(button.root->transform()->GetChild(0)->gameObject(), button.base);
  EXPECT_EQ(button.root->transform()->GetChild(1)->gameObject(), button.cap);
  ASSERT_TRUE(button.cap->GetComponent<Renderer>());
  EXPECT_EQ(button.cap->GetComponent<Renderer>()->sharedMaterial()->GetColor("_Color"), Palette::ButtonCap);
  Vector3 capLo, capHi, baseLo, baseHi;
  OwnBounds(button.base, baseLo, baseHi);
  OwnBounds(button.cap, capLo, capHi);
  EXPECT_NEAR(capHi.y - baseHi.y, 0.15f, 1e-4f);
  // This replaces the local position instead of adding to it. The cap stands 0.15 proud at rest
  // and must be flush at -0.15, so its resting local height has to be 0.
  button.cap->transform()->SetLocalPosition({0, -0.15f, 0});  // where the press takes it
  OwnBounds(button.cap, capLo, capHi);
  EXPECT_NEAR(capHi.y, baseHi.y, 1e-4f);
}

TEST_F(PropModelsTest, GateLeavesHingeAtThePostsAndSwingUpWhenOpened) {
  const float width = 15;
  GateParts gate = ObstacleModels::TwoLeafGate(nullptr, library, width);
  // A leaf's origin is its hinge, so it has to sit exactly at the post: x = -7.5 and 7.5 for a
  // width of 15.
  EXPECT_EQ(gate.leafL->transform()->localPosition(), Vector3(-width / 2, ObstacleModels::LeafHeight, 0));
  EXPECT_EQ(gate.leafR->transform()->localPosition(), Vector3(width / 2, ObstacleModels::LeafHeight, 0));
  Vector3 lo, hi;
  OwnBounds(gate.leafL, lo, hi);
  EXPECT_NEAR(lo.x, -width / 2, 1e-3f);
  EXPECT_GT(hi.x, -0.1f);  // the leaves meet in the middle
  OwnBounds(gate.leafR, lo, hi);
  EXPECT_LT(lo.x, 0.1f);
  // The opening turns: (0, 0, 90) for the left leaf, (0, 0, -90) for the right; both end upright.
  gate.leafL->transform()->SetLocalEulerAngles({0, 0, 90});
  // The leaves reach inwards from their hinges, so they need opposite turns: +90 about Z takes +X
  // to +Y, and -90 takes -X to +Y. With the same sign, one of them would swing down.
  gate.leafR->transform()->SetLocalEulerAngles({0, 0, -90});
  for (GameObject* leaf : {gate.leafL, gate.leafR}) {
    OwnBounds(leaf, lo, hi);
    // An upright leaf reaches about half the gate's width above its hinge, 7.5 here, less a
    // tolerance of 0.5. The narrow x extent rules out a leaf that is still leaning.
    EXPECT_GT(hi.y, ObstacleModels::LeafHeight + width / 2 - 0.5f) << leaf->name;
    EXPECT_LT(hi.x - lo.x, 1.0f) << leaf->name;
  }
}

TEST_F(PropModelsTest, ObstaclesExposeTheirMovingPart) {
  ObstacleParts bar = ObstacleModels::SpinningBar(nullptr, library, 5);
  EXPECT_EQ(bar.moving->transform()->parent(), bar.root->transform());
  Vector3 lo, hi;
  OwnBounds(bar.moving, lo, hi);
  EXPECT_NEAR(hi.x - lo.x, 5.0f, 1e-3f);
  // A quarter turn about Y moves the bar's length from x to z, so the same 5 must now appear in
  // depth.
  bar.moving->transform()->SetLocalEulerAngles({0, 90, 0});  // turning about the post
  OwnBounds(bar.moving, lo, hi);
  EXPECT_NEAR(hi.z - lo.z, 5.0f, 1e-3f);

  ObstacleParts block = ObstacleModels::SlidingBlock(nullptr, library, 4);
  OwnBounds(block.moving, lo, hi);
  // The block stands on the ground, neither sunk into it nor floating.
  EXPECT_NEAR(lo.y, 0.0f, 1e-4f);
  EXPECT_NEAR(hi.x - lo.x, 4.0f, 1e-3f);
}

TEST_F(PropModelsTest, ColourGateShowsItsColourAndGlyphBothWays) {
  ColorGateParts gate = CollectibleModels::ColorGate(nullptr, library, HammerColor::BLUE, 6);
  EXPECT_EQ(gate.frame->GetComponent<Renderer>()->sharedMaterial()->GetColor("_Color"),
            Palette::Main(HammerColor::BLUE));
  ASSERT_TRUE(gate.badge->transform()->Find("Glyph"));
  // A solid glyph: faces towards -Z and +Z both.
  const Mesh& glyph = *gate.badge->transform()->Find("Glyph")->GetComponent<Renderer>()->mesh;
  bool front = false, back = false;
  for (size_t t = 0; t < glyph.indices.size() / 3; ++t) {
    // Normalised so that z is the cosine of the angle to the axis: beyond 0.99 means within about
    // 8 degrees. One triangle facing each way is enough, and the side walls of the glyph match
    // neither test.
    Vector3 n = glm::normalize(OutwardFaceNormal(glyph, t));
    front |= n.z < -0.99f;
    back |= n.z > 0.99f;
  }
  EXPECT_TRUE(front && back);
  Vector3 lo, hi;
  WorldBounds(gate.root, lo, hi);
  EXPECT_NEAR(hi.x - lo.x, 6.0f + 0.64f, 1e-3f);  // the pillars' knobs stand out a little
}

TEST_F(PropModelsTest, TrackRampRisesToItsEndHeightWithEdgesAbove) {
  GameObject* ramp = TrackModels::TrackSegment(nullptr, library, 40, 15, 1, 3);
  const Mesh& slab = *ramp->GetComponent<Renderer>()->mesh;
  float startTop = -1e9f, endTop = -1e9f;
  for (const Vector3& v : slab.vertices) {
    // The underside has vertices at the same z, so the highest one is taken as the driving
    // surface. If no vertex lies at an end, the value stays at -1e9 and the check fails.
    if (std::fabs(v.z) < 1e-4f) startTop = std::max(startTop, v.y);
    if (std::fabs(v.z - 40) < 1e-4f) endTop = std::max(endTop, v.y);
  }
  EXPECT_NEAR(startTop, 1.0f, 1e-4f);
  EXPECT_NEAR(endTop, 3.0f, 1e-4f);
  EXPECT_NEAR(slab.boundsMin.x, -7.5f, 1e-4f);
  EXPECT_NEAR(slab.boundsMax.x, 7.5f, 1e-4f);
  const Mesh& edges = *ramp->transform()->Find("Edges")->GetComponent<Renderer>()->mesh;
  // The edges must clear even the ramp's high end and stand outside the slab's half width of 7.5.
  EXPECT_GT(edges.boundsMax.y, 3.0f);
  EXPECT_GT(edges.boundsMax.x, 7.5f);
}

TEST_F(PropModelsTest, MultiplierCubeLabelFacesUpReadableFromBehind) {
  MultiplierCubeParts cube = TrackModels::MultiplierCube(nullptr, library);
  ASSERT_TRUE(cube.label);
  EXPECT_EQ(cube.root->GetComponent<Renderer>(), cube.renderer);
  Transform* label = cube.label->transform();
  // Two directions are needed to pin the rotation: with only the face checked, the label could lie
  // flat but be spun to read sideways.
  ExpectNear(label->TransformDirection({0, 0, -1}), {0, 1, 0});  // the text's face
  ExpectNear(label->TransformDirection({0, 1, 0}), {0, 0, 1});   // its top, away from the camera
  EXPECT_GT(label->position().y, TrackModels::CubeSize.y);
}

TEST_F(PropModelsTest, StrengthTesterHasItsPartsWithTheBellAtTheColumnHeight) {
  // Two heights and two mark counts, so a part placed at a fixed height would fail in at least one
  // of them.
  for (auto [height, marks] : {std::pair{13.0f, 10}, std::pair{8.0f, 4}}) {
    SCOPED_TRACE(height);
    StrengthTesterParts t = StrengthTesterModel::Build(nullptr, library, height, marks);
    ASSERT_EQ(static_cast<int>(t.marks.size()), marks);
    // Marks are ordered from the bottom up, each strictly higher than the one before, so index 0
    // is the lowest.
    for (int k = 1; k < marks; ++k)
      EXPECT_GT(t.marks[k]->transform()->position().y, t.marks[k - 1]->transform()->position().y);
    EXPECT_EQ(t.marks[0]->gameObject()->name, "Mark_0");
    EXPECT_EQ(t.marks[0]->transform()->parent(), t.column->transform());
    Vector3 lo, hi;
    OwnBounds(t.bell, lo, hi);
    // The bell's underside sits at the top of the column, within 0.05.
    EXPECT_NEAR(lo.y, height, 0.05f);
    OwnBounds(t.column, lo, hi);
    EXPECT_NEAR(hi.y, height, 1e-3f);
    // The weight's local height is its flight height: it starts low on the column.
    EXPECT_EQ(t.weight->transform()->parent(), t.root->transform());
    EXPECT_FLOAT_EQ(t.weight->transform()->localPosition().y, StrengthTesterModel::WeightRest);
    // The button stands more than 2 units in front of the column, towards -Z.
    EXPECT_LT(t.button->transform()->position().z, t.column->transform()->position().z - 2);
    // The light and the button's effect are built switched off and have to be activated when
    // wanted.
    EXPECT_FALSE(t.light->activeSelf());
    EXPECT_FALSE(t.buttonEffect->activeSelf());
    EXPECT_EQ(t.buttonEffect->transform()->parent(), t.button->transform());
    EXPECT_TRUE(t.focusCamera);
  }
}
