#include "engine/core/TransformWatch.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Objects.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

class TransformWatches : public WorldFixture {};

// root > parent > watched > child, with `other` apart: every change that moves the watched
// transform's world placement sets the watch, exactly when its change stamp moves; changes that do
// not reach it leave the watch as read.
TEST_F(TransformWatches, SetExactlyWhenTheChangeStampMoves) {
  struct Case {
    const char* what;
    std::function<void(Transform* root, Transform* parent, Transform* watched, Transform* child, Transform* other)> change;
    bool moves;
  };
  const Case cases[] = {
      {"own position", [](auto*, auto*, Transform* w, auto*, auto*) { w->SetLocalPosition({1, 0, 0}); }, true},
      {"own rotation", [](auto*, auto*, Transform* w, auto*, auto*) { w->Rotate({0, 30, 0}); }, true},
      {"own scale", [](auto*, auto*, Transform* w, auto*, auto*) { w->SetLocalScale({2, 2, 2}); }, true},
      {"world position", [](auto*, auto*, Transform* w, auto*, auto*) { w->SetPosition({0, 3, 0}); }, true},
      {"grandparent moved", [](Transform* r, auto*, auto*, auto*, auto*) { r->Translate({0, 0, 5}); }, true},
      {"parent scaled", [](auto*, Transform* p, auto*, auto*, auto*) { p->SetLocalScale({3, 3, 3}); }, true},
      {"reparented", [](auto*, auto*, Transform* w, auto*, Transform* o) { w->SetParent(o, false); }, true},
      {"child moved", [](auto*, auto*, auto*, Transform* c, auto*) { c->SetLocalPosition({0, 1, 0}); }, false},
      {"another object moved", [](auto*, auto*, auto*, auto*, Transform* o) { o->SetLocalPosition({4, 0, 0}); }, false},
      {"placement only read", [](auto*, auto*, Transform* w, auto*, auto*) { (void)w->position(); }, false},
  };
  for (const Case& c : cases) {
    GameObject* root = GameObject::Create("root");
    GameObject* parent = GameObject::Create("parent", root->transform());
    GameObject* watched = GameObject::Create("watched", parent->transform());
    GameObject* child = GameObject::Create("child", watched->transform());
    GameObject* other = GameObject::Create("other");
    other->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    TransformWatch watch;
    EXPECT_TRUE(watch.changed()) << c.what << ": nothing read yet";
    watch.Watch(watched->transform());
    EXPECT_TRUE(watch.changed()) << c.what << ": a new watch has read nothing";
    (void)watched->transform()->position();
    (void)child->transform()->position();
    (void)other->transform()->position();
    const uint64_t stamp = watched->transform()->changeStamp();
    watch.Read();
    EXPECT_FALSE(watch.changed()) << c.what;
    c.change(root->transform(), parent->transform(), watched->transform(), child->transform(), other->transform());
    EXPECT_EQ(watch.changed(), c.moves) << c.what;
    EXPECT_EQ(watch.changed(), watched->transform()->changeStamp() != stamp) << c.what;
    // A second change before anyone reads the placement keeps it set; a read and Read clear it.
    watched->transform()->root()->Translate({0, 1, 0});
    EXPECT_TRUE(watch.changed()) << c.what;
    (void)watched->transform()->position();
    watch.Read();
    EXPECT_FALSE(watch.changed()) << c.what;
    watched->transform()->root()->Translate({0, 1, 0});
    EXPECT_TRUE(watch.changed()) << c.what << ": a change after the read is seen again";
    DestroyImmediate(root);
    DestroyImmediate(other);
  }
}

// Several watches on one transform each hear of a change; one that stops watching, or is gone, is
// no longer reached, and a watch outliving its transform reads as changed and watching nothing.
TEST_F(TransformWatches, SeveralWatchesAndEitherSideGoingFirst) {
  GameObject* go = GameObject::Create("go");
  Transform* t = go->transform();
  TransformWatch a, c;
  auto b = std::make_unique<TransformWatch>();
  a.Watch(t);
  b->Watch(t);
  c.Watch(t);
  (void)t->position();
  a.Read();
  b->Read();
  c.Read();
  t->SetLocalPosition({1, 0, 0});
  EXPECT_TRUE(a.changed());
  EXPECT_TRUE(b->changed());
  EXPECT_TRUE(c.changed());

  b.reset();  // the middle of the transform's list goes first
  c.Unwatch();
  EXPECT_EQ(c.watched(), nullptr);
  EXPECT_TRUE(c.changed()) << "watching nothing reads as changed";
  (void)t->position();
  a.Read();
  c.Read();
  t->SetLocalPosition({2, 0, 0});
  EXPECT_TRUE(a.changed());
  EXPECT_TRUE(c.changed());

  // Watching another transform moves the watch over.
  GameObject* other = GameObject::Create("other");
  a.Watch(other->transform());
  (void)other->transform()->position();
  a.Read();
  (void)t->position();
  t->SetLocalPosition({3, 0, 0});
  EXPECT_FALSE(a.changed()) << "the old transform no longer reaches it";
  other->transform()->SetLocalPosition({0, 1, 0});
  EXPECT_TRUE(a.changed());

  c.Watch(t);
  (void)t->position();
  c.Read();
  DestroyImmediate(go);
  Frames(1);  // the object's memory goes at the end of the frame
  EXPECT_EQ(c.watched(), nullptr);
  EXPECT_TRUE(c.changed());
  c.Unwatch();  // harmless once the transform is gone
  DestroyImmediate(other);
  Frames(1);
  EXPECT_EQ(a.watched(), nullptr);
}

}  // namespace
