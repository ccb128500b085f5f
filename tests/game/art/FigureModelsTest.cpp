#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "game/art/BossModel.h"
#include "game/art/HeroModel.h"
#include "game/art/Palette.h"
#include "game/art/PartnerModel.h"
#include "tests/game/art/MeshChecks.h"

using namespace engine;

namespace {

class FigureModelsTest : public ::testing::Test {
 protected:
  World world;
  MaterialLibrary library;
};

// Which part hangs from which: every joint pivots its children with it.
const std::pair<const char*, const char*> kHierarchy[] = {
    {"Hips", "Figure"},    {"Spine", "Hips"},       {"Head", "Spine"},       {"ArmL", "Spine"},
    {"ArmR", "Spine"},     {"ForearmL", "ArmL"},    {"ForearmR", "ArmR"},    {"HandL", "ForearmL"},
    {"HandR", "ForearmR"}, {"LegL", "Hips"},        {"LegR", "Hips"},        {"FootL", "LegL"},
    {"FootR", "LegR"},     {"HandSocket", "HandR"}, {"BackSocket", "Spine"},
};

// A partner carries nothing on its back, so it has no back socket.
void ExpectSkeleton(Transform* root, const std::string& what, bool backSocket = true) {
  SCOPED_TRACE(what);
  EXPECT_EQ(FindAllNamed(root, "BackSocket").size(), backSocket ? 1u : 0u);
  for (auto [part, parent] : kHierarchy) {
    if (!backSocket && std::string(part) == "BackSocket") continue;
    Transform* t = FindOneNamed(root, part);
    ASSERT_TRUE(t) << part;
    ASSERT_TRUE(t->parent());
    EXPECT_EQ(t->parent()->gameObject()->name, parent) << part;
  }
  EXPECT_EQ(FindOneNamed(root, "Hips")->localPosition(), Vector3(0, FigureModel::HipsHeight, 0));
  // The figure's left is -X, as it faces +Z.
  EXPECT_LT(FindOneNamed(root, "ArmL")->localPosition().x, 0);
  EXPECT_GT(FindOneNamed(root, "ArmR")->localPosition().x, 0);
  EXPECT_LT(FindOneNamed(root, "LegL")->localPosition().x, 0);
}

// Triangles of the figure itself, without the hammers it carries.
int FigureTriangles(GameObject* figure) {
  int triangles = 0;
  for (Renderer* r : figure->GetComponentsInChildren<Renderer>(true)) {
    bool inHammer = false;
    for (Transform* t = r->transform(); t; t = t->parent())
      if (t->gameObject()->name.rfind("Hammer", 0) == 0) inHammer = true;
    if (!inHammer && r->mesh) triangles += static_cast<int>(r->mesh->indices.size() / 3);
  }
  return triangles;
}

}  // namespace

TEST_F(FigureModelsTest, HeroHasItsNamedPartsSocketsHammersAndSign) {
  HeroParts hero = HeroModel::Build(nullptr, library);
  ASSERT_TRUE(hero.root);
  EXPECT_EQ(hero.root->name, "Hero");
  ExpectSkeleton(hero.root->transform(), "hero");
  EXPECT_EQ(hero.figure.handSocket->gameObject()->name, "HandSocket");
  EXPECT_EQ(hero.figure.backSocket->gameObject()->name, "BackSocket");

  // The two hammer holders sit in the sockets; the hand one waits hidden for the finale.
  EXPECT_EQ(hero.hammerHand.holder->transform()->parent(), hero.figure.handSocket);
  EXPECT_EQ(hero.hammerBack.holder->transform()->parent(), hero.figure.backSocket);
  EXPECT_FALSE(hero.hammerHand.holder->activeSelf());
  EXPECT_TRUE(hero.hammerBack.holder->activeInHierarchy());
  EXPECT_EQ(hero.hammerHand.holder->name, "HammerHand");
  EXPECT_EQ(hero.hammerBack.models.size(), 8u);

  // The body: the one skinned mesh renderer, on the spine, in the start colour.
  auto skinned = hero.root->GetComponentsInChildren<SkinnedMeshRenderer>(true);
  ASSERT_EQ(skinned.size(), 1u);
  EXPECT_EQ(skinned[0], hero.figure.body);
  EXPECT_EQ(skinned[0]->gameObject()->name, "Spine");
  EXPECT_EQ(skinned[0]->sharedMaterial(), library.Body(HammerColor::PINK));

  // The sign over the hero is the first sprite renderer among its children, clear at the start.
  ASSERT_EQ(hero.root->GetComponentInChildren<SpriteRenderer>(true), hero.sign);
  EXPECT_EQ(hero.sign->transform()->localPosition(), Vector3(0, 5.75f, -3));
  EXPECT_EQ(hero.sign->color().a, 0);
  EXPECT_TRUE(hero.focusLook && hero.focusMove);
}

TEST_F(FigureModelsTest, HeroStandsOnItsFeetWithinItsTriangleBudget) {
  HeroParts hero = HeroModel::Build(nullptr, library);
  ExpectTreeWellFormed(hero.root);
  EXPECT_LT(FigureTriangles(hero.root), 3000);
  hero.hammerBack.holder->SetActive(false);  // measure the figure alone
  Vector3 lo, hi;
  WorldBounds(hero.root, lo, hi);
  EXPECT_NEAR(lo.y, 0.0f, 1e-3f) << "the soles rest on the ground";
  EXPECT_GT(hi.y, 2.3f);
  EXPECT_LT(hi.y, 2.9f);
  EXPECT_LT(hi.x - lo.x, 1.5f);
}

TEST_F(FigureModelsTest, JointsCarryTheirChildrenRoundThem) {
  HeroParts hero = HeroModel::Build(nullptr, library);
  const Vector3 shoulder = hero.figure.armR->position();
  const Vector3 handBefore = hero.figure.handR->position();
  EXPECT_LT(handBefore.y, shoulder.y - 0.5f) << "the arm hangs down at rest";
  hero.figure.armR->SetLocalRotation(Rotation::Euler(-90, 0, 0));  // raised straight forward
  const Vector3 hand = hero.figure.handR->position();
  EXPECT_NEAR(hand.y, shoulder.y, 1e-3f);
  EXPECT_GT(hand.z, shoulder.z + 0.5f);
  EXPECT_NEAR(glm::length(hand - shoulder), glm::length(handBefore - shoulder), 1e-4f);
  // The hand hammer's socket goes with the hand.
  EXPECT_GT(hero.figure.handSocket->position().z, shoulder.z + 0.5f);
}

TEST_F(FigureModelsTest, PartnerIsASmallerFigureInItsColourFacingTheHeroWithItsGlyph) {
  HeroParts hero = HeroModel::Build(nullptr, library);
  for (HammerColor c : Palette::AllColors) {
    SCOPED_TRACE(std::string(Palette::NameOf(c)));
    PartnerParts partner = PartnerModel::Build(nullptr, library, c, 2);
    ExpectSkeleton(partner.root->transform(), "partner", false);
    ExpectTreeWellFormed(partner.root);
    EXPECT_EQ(partner.figure.body->sharedMaterial()->GetColor("_Color"), library.Body(c)->GetColor("_Color"));

    // The chest badge is on the side facing the oncoming hero (-Z) and has its glyph.
    ASSERT_TRUE(partner.badge);
    EXPECT_EQ(partner.badge->transform()->parent(), partner.figure.spine);
    EXPECT_LT(partner.badge->transform()->position().z, partner.figure.spine->position().z - 0.1f);
    EXPECT_TRUE(partner.badge->transform()->Find("Glyph"));

    // A slot per skin; only the chosen skin's model is built, shown, in the hand socket itself.
    ASSERT_EQ(partner.hammers.models.size(), 8u);
    EXPECT_EQ(partner.hammers.holder, partner.figure.handSocket->gameObject());
    for (int id = 0; id < 8; ++id) EXPECT_EQ(partner.hammers.models[id] != nullptr, id == 2) << id;
    EXPECT_TRUE(partner.hammers.models[2]->activeSelf());
    EXPECT_EQ(partner.hammers.renderers[2]->sharedMaterial(), library.Partners(c)[2]);
    EXPECT_FALSE(partner.hammers.targetPoint);
    EXPECT_EQ(partner.hammers.maker, library.PartnerHammers(c));  // one maker for the colour's partners

    Vector3 lo, hi, heroLo, heroHi;
    WorldBounds(partner.root, lo, hi);
    WorldBounds(hero.root, heroLo, heroHi);
    EXPECT_LT(hi.y, heroHi.y * 0.85f);
  }
}

// Partners come in crowds of hundreds: seen from afar each part is drawn with far fewer triangles
// (the eyes and the hammer trim not at all), and fewer still from farther; the hero is always close
// and has no such stand-ins.
TEST_F(FigureModelsTest, APartnersPartsHaveCoarserMeshesTheFartherTheyAreAndTheHerosHaveNone) {
  PartnerParts partner = PartnerModel::Build(nullptr, library, HammerColor::BLUE, 0);
  size_t near = 0, far = 0, tiny = 0;
  int withLods = 0;
  auto triangles = [](const Renderer* r, float pixels) { return r->MeshAt(pixels)->indices.size() / 3; };
  for (Renderer* r : partner.root->GetComponentsInChildren<Renderer>()) {
    const std::string& name = r->gameObject()->name;
    if (name == "Badge" || name == "Glyph") continue;  // the colour-blind cue stays as it is
    SCOPED_TRACE(name);
    ASSERT_FALSE(r->lods().empty());
    ++withLods;
    // Each step down is no finer than the one before, and the first is coarser than the mesh.
    EXPECT_LE(triangles(r, 12), triangles(r, 200));
    EXPECT_LE(triangles(r, 4), triangles(r, 12));
    EXPECT_LT(triangles(r, 4), triangles(r, 200));
    EXPECT_EQ(r->MeshAt(1000), r->mesh);
    near += triangles(r, 1000);
    far += triangles(r, 16);
    tiny += triangles(r, 4);
  }
  EXPECT_GE(withLods, 16);  // pelvis, body, head, eyes, hair, six arm parts, four leg parts, the hammer
  EXPECT_LT(far * 3, near);
  EXPECT_LT(tiny * 8, near);
  for (Renderer* r : HeroModel::Build(nullptr, library).root->GetComponentsInChildren<Renderer>(true))
    EXPECT_TRUE(r->lods().empty()) << r->gameObject()->name;
}

TEST_F(FigureModelsTest, BossIsABigFigureWithAnInactiveRagDoll) {
  BossParts boss = BossModel::Build(nullptr, library);
  ExpectSkeleton(boss.model->transform(), "boss");
  ExpectSkeleton(boss.ragDoll->transform(), "rag doll");
  ExpectTreeWellFormed(boss.root);
  EXPECT_FALSE(boss.ragDoll->activeSelf());
  // The first skinned mesh renderer is the animated model's body, in the boss material.
  SkinnedMeshRenderer* body = boss.root->GetComponentInChildren<SkinnedMeshRenderer>();
  EXPECT_EQ(body, boss.figure.body);
  EXPECT_EQ(body->sharedMaterial(), library.boss);
  EXPECT_TRUE(FindOneNamed(boss.model->transform(), "Horns"));

  HeroParts hero = HeroModel::Build(nullptr, library);
  hero.hammerBack.holder->SetActive(false);
  Vector3 lo, hi, heroLo, heroHi;
  WorldBounds(boss.model, lo, hi);
  WorldBounds(hero.root, heroLo, heroHi);
  EXPECT_GT(hi.x - lo.x, (heroHi.x - heroLo.x) * 1.2f);
}
