/*
 * Checks hammers at three levels: the meshes of a skin, one model built from them, and a set with
 * a slot per skin of which only the shown one is filled. Shapes are judged by mesh bounds and
 * sharing by pointer equality, with the expected materials looked up in the fixture's own library.
 * The last two tests follow a slot from BuildSet, which leaves it null, to the set's maker, which
 * fills it later through Make or Provide.
 */
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "engine/core/World.h"
#include "game/art/HammerModels.h"
#include "tests/game/art/MeshChecks.h"

using namespace engine;

namespace {

// GoogleTest constructs the fixture anew for each test, so materials compared by pointer within a
// test come from one library.
class HammerModelsTest : public ::testing::Test {
 protected:
  World world;
  MaterialLibrary library;
};

}  // namespace

TEST_F(HammerModelsTest, EachSkinIsAboutOneUnitLongHeldAtItsGripWithATargetAtItsHead) {
  for (int id = 0; id < HammerModels::Count; ++id) {
    SCOPED_TRACE(id);
    GameObject* model = HammerModels::Build(nullptr, id, library, HammerColor::PINK);
    EXPECT_EQ(model->name, HammerModels::ModelName(id));
    // The sum covers every renderer in the model, inactive ones too, so the budget below is for
    // head, handle and trim together.
    int triangles = ExpectTreeWellFormed(model);
    EXPECT_LT(triangles, 1500);
    // The head's renderer is on the model's root object, while the handle has a child of its own;
    // the lookups here and below depend on that layout.
    EXPECT_EQ(model->GetComponent<Renderer>()->sharedMaterial(), library.Hammers(HammerColor::PINK)[id]);
    EXPECT_EQ(model->transform()->Find("Handle")->GetComponent<Renderer>()->sharedMaterial(),
              library.HammerHandle(id));

    Vector3 lo, hi;
    WorldBounds(model, lo, hi);
    EXPECT_GT(hi.y - lo.y, 0.8f);
    EXPECT_LT(hi.y - lo.y, 1.35f);
    // The grip is on the handle: the handle passes through the origin.
    const Mesh& handle = *model->transform()->Find("Handle")->GetComponent<Renderer>()->mesh;
    // Reaching below 0 and above 0.5 puts the origin inside the handle's length, nearer its lower
    // end, and the limit on x keeps the handle thin and close to the axis.
    EXPECT_LT(handle.boundsMin.y, 0);
    EXPECT_GT(handle.boundsMax.y, 0.5f);
    EXPECT_LT(glm::max(glm::abs(handle.boundsMin.x), glm::abs(handle.boundsMax.x)), 0.1f);

    Transform* target = model->transform()->Find("TargetPoint");
    ASSERT_TRUE(target);
    const Mesh& head = *model->GetComponent<Renderer>()->mesh;
    // The target's local position and the head's bounds can be compared directly, because the head
    // mesh sits on the target's parent and so both are in the model's space.
    Vector3 p = target->localPosition();
    EXPECT_GE(p.y, head.boundsMin.y);
    EXPECT_LE(p.y, head.boundsMax.y);
    EXPECT_GT(p.y, 0.6f);
  }
}

TEST_F(HammerModelsTest, TheLongHandleLiftsTheHeadAndKeepsTheGripEndAndTheThickness) {
  const float lift = HammerModels::LongHandleLift;
  for (int id = 0; id < HammerModels::Count; ++id) {
    SCOPED_TRACE(id);
    const HammerMeshes standard = HammerModels::Meshes(id);
    const HammerMeshes longer = HammerModels::Meshes(id, HammerShape::LongHandle);
    EXPECT_NE(standard.handle, longer.handle);
    EXPECT_EQ(longer.handle, HammerModels::Meshes(id, HammerShape::LongHandle).handle);  // made once
    // The head and its target move up whole; the handle grows by the lift at its top end only.
    EXPECT_NEAR(longer.head->boundsMin.y, standard.head->boundsMin.y + lift, 1e-4f);
    EXPECT_NEAR(longer.head->boundsMax.y, standard.head->boundsMax.y + lift, 1e-4f);
    EXPECT_NEAR(longer.target.y, standard.target.y + lift, 1e-4f);
    EXPECT_NEAR(longer.handle->boundsMin.y, standard.handle->boundsMin.y, 1e-4f);
    EXPECT_NEAR(longer.handle->boundsMax.y, standard.handle->boundsMax.y + lift, 1e-4f);
    // Lifting touches y only, so widths must match to within float rounding; the heights above get
    // a looser tolerance because the lift is added to them.
    EXPECT_FLOAT_EQ(longer.handle->boundsMax.x, standard.handle->boundsMax.x);
    EXPECT_FLOAT_EQ(longer.head->boundsMax.x - longer.head->boundsMin.x,
                    standard.head->boundsMax.x - standard.head->boundsMin.x);
  }
  HammerSet set = HammerModels::BuildSet(nullptr, "Hand", library, HammerColor::PINK, false, 2,
                                         HammerShape::LongHandle);
  // The set has one target for all its skins, at a fixed height for the long handle instead of the
  // shown skin's own target height.
  EXPECT_FLOAT_EQ(set.targetPoint->localPosition().y, HammerModels::LongTargetHeight);
  EXPECT_EQ(set.renderers[2]->mesh, HammerModels::Meshes(2, HammerShape::LongHandle).head);
}

TEST_F(HammerModelsTest, TheEightSkinsAreDifferentShapes) {
  // Equal tuples collapse in the set, so two skins alike in all five values would leave 7 entries
  // instead of 8.
  std::set<std::tuple<size_t, size_t, float, float, float>> shapes;
  for (int id = 0; id < HammerModels::Count; ++id) {
    HammerMeshes m = HammerModels::Meshes(id);
    Vector3 size = m.head->boundsMax - m.head->boundsMin;
    shapes.insert({m.head->vertices.size(), m.trim->vertices.size(), size.x, size.y, size.z});
  }
  EXPECT_EQ(shapes.size(), 8u);
  // Head sizes differ pairwise too, not only the vertex counts.
  for (int a = 0; a < HammerModels::Count; ++a)
    for (int b = 0; b < a; ++b) {
      // With b below a, each pair is compared once: 28 pairs for 8 skins. Sizes that differ only
      // by 0.02 in depth are 0.02 apart and pass, whereas a difference of 0.005 fails.
      Vector3 sa = HammerModels::Meshes(a).head->boundsMax - HammerModels::Meshes(a).head->boundsMin;
      Vector3 sb = HammerModels::Meshes(b).head->boundsMax - HammerModels::Meshes(b).head->boundsMin;
      EXPECT_GT(glm::length(sa - sb), 0.01f) << a << " and " << b;
    }
}

TEST_F(HammerModelsTest, ModelsShareTheirMeshes) {
  GameObject* a = HammerModels::Build(nullptr, 3, library, HammerColor::PINK);
  GameObject* b = HammerModels::Build(nullptr, 3, library, HammerColor::BLUE);
  // Both colours point to the same mesh object, so changing its vertices in place for one hammer
  // would change the other as well; colour may live only in the material.
  EXPECT_EQ(a->GetComponent<Renderer>()->mesh, b->GetComponent<Renderer>()->mesh);
  EXPECT_NE(a->GetComponent<Renderer>()->sharedMaterial(), b->GetComponent<Renderer>()->sharedMaterial());
}

TEST_F(HammerModelsTest, ASetHasASlotPerSkinAndBuildsOnlyTheShownOne) {
  struct Case {
    HammerColor color;
    bool partner;
    int shown;
  };
  // The shown skins 0, 5 and 7 cover the first slot, one in the middle and the last, with both the
  // hero's and a partner's materials.
  for (Case c : {Case{HammerColor::PINK, false, 0}, Case{HammerColor::YELLOW, false, 5},
                 Case{HammerColor::BLUE, true, 7}}) {
    SCOPED_TRACE(c.shown);
    HammerSet set = HammerModels::BuildSet(nullptr, "Holder", library, c.color, c.partner, c.shown);
    ASSERT_EQ(set.models.size(), 8u);
    ASSERT_EQ(set.renderers.size(), 8u);
    EXPECT_EQ(set.holder->name, "Holder");
    ASSERT_TRUE(set.targetPoint);
    // This target hangs from the holder, not from a model, so the partner set has it too, although
    // the partner's models carry no target of their own.
    EXPECT_EQ(set.targetPoint->parent(), set.holder->transform());
    ASSERT_TRUE(set.maker);
    const auto& expected = c.partner ? library.Partners(c.color) : library.Hammers(c.color);
    for (int id = 0; id < 8; ++id) {
      SCOPED_TRACE(id);
      if (id != c.shown) {
        EXPECT_EQ(set.models[id], nullptr);
        EXPECT_EQ(set.renderers[id], nullptr);
        // The maker builds it as the set would have: hidden, in the holder, in the set's materials.
        HammerModelMaker::Made made = set.maker->Make(set.holder->transform(), id);
        // Make gets only the holder and the skin, not the slots, so the result is stored here by
        // hand; the checks after the branch then treat built and made models alike.
        set.models[id] = made.model;
        set.renderers[id] = made.head;
        EXPECT_FALSE(made.model->activeSelf());
      } else {
        EXPECT_TRUE(set.models[id]->activeSelf());
      }
      EXPECT_EQ(set.models[id]->name, HammerModels::ModelName(id));
      EXPECT_EQ(set.models[id]->transform()->parent(), set.holder->transform());
      EXPECT_EQ(set.renderers[id], set.models[id]->GetComponent<Renderer>());
      EXPECT_EQ(set.renderers[id]->sharedMaterial(), expected[id]);
      EXPECT_EQ(set.models[id]->transform()->Find("Handle")->GetComponent<Renderer>()->sharedMaterial(),
                library.HammerHandle(id));
      // Nothing flies to a partner's hammer, and only a partner's is seen from afar in crowds.
      EXPECT_EQ(set.models[id]->transform()->Find("TargetPoint") != nullptr, !c.partner);
      EXPECT_EQ(set.renderers[id]->lods().empty(), !c.partner);
    }
  }
}

TEST_F(HammerModelsTest, ProvideFillsAnEmptySlotOnceAndNothingElse) {
  HammerSet set = HammerModels::BuildSet(nullptr, "Holder", library, HammerColor::PINK, false, 1);
  // Provide works on vectors of Ref, so the set's slots are copied first: slot 1 is filled and the
  // others are null. From here on the copies are what changes, not the set.
  std::vector<Ref<GameObject>> models(set.models.begin(), set.models.end());
  std::vector<Ref<Renderer>> heads(set.renderers.begin(), set.renderers.end());
  Transform* holder = set.holder->transform();
  // Taken after the set is built, so the shown model and the target are already counted and any
  // further child must come from Provide.
  const int children = holder->childCount();

  set.maker->Provide(holder, 1, models, heads);  // already built
  // Valid skins run from 0 to 7, so 8 and -1 test the first value past either end.
  set.maker->Provide(holder, 8, models, heads);  // no such skin
  set.maker->Provide(holder, -1, models, heads);
  set.maker->Provide(nullptr, 4, models, heads);  // nowhere to build it
  EXPECT_EQ(holder->childCount(), children);
  EXPECT_EQ(models[4], nullptr);

  set.maker->Provide(holder, 4, models, heads);
  ASSERT_TRUE(models[4]);
  EXPECT_EQ(models[4]->name, "Hammer_04");
  EXPECT_EQ(heads[4].get(), models[4]->GetComponent<Renderer>());
  GameObject* built = models[4].get();
  // Slot 4 is filled by now, so a repeated request must keep the same object and add no second
  // child.
  set.maker->Provide(holder, 4, models, heads);
  EXPECT_EQ(models[4].get(), built);
  EXPECT_EQ(holder->childCount(), children + 1);
}
