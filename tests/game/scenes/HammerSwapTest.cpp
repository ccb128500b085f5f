// A partner and the hero's two holders are built with the equipped skin's model only; a skin change
// builds the new skin's model then. What the change shows must be exactly what a level built with
// that skin equipped would have shown, and each model is built once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/art/MaterialLibrary.h"
#include "game/level/Enemy.h"
#include "game/player/PlayerManager.h"
#include "game/scenes/HeroPrefab.h"
#include "game/scenes/PartnerPrefab.h"
#include "game/ui/HammerSkin.h"

using namespace engine;

namespace {

std::string Exact(const Vector3& v) {
  char text[96];
  std::snprintf(text, sizeof text, "(%a %a %a)", v.x, v.y, v.z);
  return text;
}

std::string Exact(const Quaternion& q) {
  char text[128];
  std::snprintf(text, sizeof text, "(%a %a %a %a)", q.w, q.x, q.y, q.z);
  return text;
}

const void* MeshId(const std::shared_ptr<Mesh>& mesh) {
  return mesh && !mesh->vertices.empty() ? mesh.get() : nullptr;  // every empty stand-in draws the same nothing
}

// Everything a shown subtree draws and where, exactly, one line a node: names, places, meshes,
// materials and their far stand-ins; children in name order, as their order draws nothing. Hidden
// children are left out: they draw nothing either.
std::string Shown(const Transform* t, const std::string& indent = "") {
  std::string out = indent + t->gameObject()->name + " " + Exact(t->localPosition()) +
                    Exact(t->localRotation()) + Exact(t->localScale());
  if (const Renderer* r = t->gameObject()->GetComponent<Renderer>()) {
    char text[64];
    std::snprintf(text, sizeof text, " mesh %p material %p", MeshId(r->mesh),
                  static_cast<const void*>(r->sharedMaterial().get()));
    out += text;
    for (const Renderer::Lod& lod : r->lods()) {
      std::snprintf(text, sizeof text, " lod %p below %a", MeshId(lod.mesh), lod.belowPixels);
      out += text;
    }
  }
  out += "\n";
  std::vector<std::string> children;
  for (int i = 0; i < t->childCount(); ++i)
    if (t->GetChild(i)->gameObject()->activeSelf()) children.push_back(Shown(t->GetChild(i), indent + "  "));
  std::sort(children.begin(), children.end());
  for (const std::string& child : children) out += child;
  return out;
}

class HammerSwap : public ::testing::Test {
 protected:
  void SetUp() override { PlayerPrefs::Use(nullptr); }

  // Builds with skin `built` equipped, then equips `shown` and lets `update` follow the change.
  // Returns what is shown under the roots `build` names and how many objects the change added.
  template <class Build, class Update>
  std::pair<std::string, size_t> Swapped(int built, int shown, Build build, Update update) {
    PlayerPrefs::SetInt("EquippedHammer", built);
    world.BeginBuild();
    auto [roots, target] = build();
    world.EndBuild();
    const size_t before = world.objects().size();
    PlayerPrefs::SetInt("EquippedHammer", shown);
    update(target);
    std::string text;
    for (const Transform* root : roots) text += Shown(root);
    return {text, world.objects().size() - before};
  }

  World world;
  MaterialLibrary materials;
};

TEST_F(HammerSwap, APartnerSwitchedToASkinShowsWhatAPartnerBuiltWithItShows) {
  auto build = [&] {
    GameObject* partner = PartnerPrefab::Build(materials, HammerColor::BLUE, {1, 0, 5});
    return std::pair{std::vector<const Transform*>{partner->transform()}, partner->GetComponent<Enemy>()};
  };
  auto update = [](Enemy* e) { e->UpdateHammer(); };
  for (int skin : {3, 7}) {
    SCOPED_TRACE(skin);
    const auto [direct, none] = Swapped(skin, skin, build, update);
    EXPECT_EQ(none, 0u);
    const auto [swapped, added] = Swapped(0, skin, build, update);
    EXPECT_EQ(swapped, direct);
    EXPECT_EQ(added, 3u);  // the model, its handle and its trim
  }

  // Each model is built once: switching back and forth adds nothing more and shows one model.
  PlayerPrefs::SetInt("EquippedHammer", 0);
  Enemy* e = build().second;
  GameObject* partner = e->gameObject();
  e->UpdateHammer();
  PlayerPrefs::SetInt("EquippedHammer", 6);
  e->UpdateHammer();
  const size_t built = world.objects().size();
  for (int skin : {0, 6, 0, 6}) {
    PlayerPrefs::SetInt("EquippedHammer", skin);
    e->UpdateHammer();
    int active = 0;
    for (size_t id = 0; id < e->m_Hammers.size(); ++id)
      if (e->m_Hammers[id] && e->m_Hammers[id]->activeSelf()) {
        ++active;
        EXPECT_EQ(static_cast<int>(id), skin);
      }
    EXPECT_EQ(active, 1);
    EXPECT_EQ(e->m_Meshs[static_cast<size_t>(skin)]->sharedMaterial(), materials.Partners(HammerColor::BLUE)[skin]);
    EXPECT_EQ(partner->name, "Enemy_" + materials.Partners(HammerColor::BLUE)[skin]->name);
  }
  EXPECT_EQ(world.objects().size(), built);
}

TEST_F(HammerSwap, TheHerosHoldersSwitchedToASkinShowWhatHoldersBuiltWithItShow) {
  // The hand holder hides until the finale: it is shown here, so its model is compared too.
  auto build = [&] {
    auto* hero = HeroPrefab::Build(materials)->GetComponent<PlayerManager>();
    HammerSkin* back = hero->HammerBack.get();
    HammerSkin* hand = hero->HammerHand.get();
    hand->gameObject()->SetActive(true);
    return std::pair{std::vector<const Transform*>{back->transform(), hand->transform()}, std::pair{back, hand}};
  };
  // The hero colours its equipped model when it is made; a model a skin change brings shows its
  // scene material until the hero sets a colour again, which here it does.
  auto showHand = [&](int built, int shown) {
    return Swapped(built, shown, build, [&, shown](std::pair<HammerSkin*, HammerSkin*> holders) {
      for (HammerSkin* holder : {holders.first, holders.second}) {
        holder->UpdateHammer();
        EXPECT_EQ(holder->equippedIndex(), shown);
        if (built != shown) {
          EXPECT_EQ(holder->m_Meshs[static_cast<size_t>(shown)]->sharedMaterial(),
                    materials.Hammers(HammerColor::PINK)[static_cast<size_t>(shown)]);
        }
        holder->UpdateMaterial(HammerColor::YELLOW);
      }
    });
  };
  const auto [direct, none] = showHand(5, 5);
  EXPECT_EQ(none, 0u);
  const auto [swapped, added] = showHand(0, 5);
  EXPECT_EQ(swapped, direct);
  EXPECT_EQ(added, 8u);  // per holder: the model, its handle, its trim and its target point
}

}  // namespace
