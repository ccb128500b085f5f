// A message list's runs: neighbours of one script type share one call, lone ones one run of
// virtual calls, all in the list's order.
#include "engine/core/MessageList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

std::string walked;  // one letter per Update call

template <char C>
class Letter final : public Behaviour {
 public:
  int order = 0;
  void Update() override { walked += C; }
  int DefaultExecutionOrder() const override { return order; }
};

// Private, so only a virtual call reaches it; all such types share one kind of run.
template <char C>
class Hidden : public Behaviour {
  void Update() override { walked += C; }
};

struct RunCase {
  const char* made;   // what is made, in order: a, b for direct types, x, y for hidden ones,
                      // an upper-case letter for a direct type with execution order -1
  const char* order;  // the order of the walk
  size_t runs;
};

class MessageListRuns : public WorldFixture, public ::testing::WithParamInterface<RunCase> {};

Behaviour* Make(char c) {
  GameObject* go = GameObject::Create(std::string(1, c));
  switch (c) {
    case 'a': return go->AddComponent<Letter<'a'>>();
    case 'b': return go->AddComponent<Letter<'b'>>();
    case 'A': {
      auto* b = go->AddComponent<Letter<'A'>>();
      b->order = -1;
      return b;
    }
    case 'x': return go->AddComponent<Hidden<'x'>>();
    default: return go->AddComponent<Hidden<'y'>>();
  }
}

TEST_P(MessageListRuns, OneCallPerRunOfATypeInWalkOrder) {
  const RunCase& c = GetParam();
  MessageList list(MessageList::kUpdate);
  for (const char* m = c.made; *m; ++m) list.Insert(Make(*m));
  Frames(1);  // started, so the walk calls them
  walked.clear();
  list.Walk();
  EXPECT_EQ(walked, c.order);
  EXPECT_EQ(list.runCount(), c.runs);
}

INSTANTIATE_TEST_SUITE_P(Cases, MessageListRuns,
                         ::testing::Values(RunCase{"", "", 0}, RunCase{"a", "a", 1}, RunCase{"aaaa", "aaaa", 1},
                                           // Lone ones side by side share one run of virtual calls.
                                           RunCase{"aabba", "aabba", 3}, RunCase{"aabab", "aabab", 2},
                                           RunCase{"ababab", "ababab", 1}, RunCase{"abbbab", "abbbab", 3},
                                           // The execution order splits and joins runs.
                                           RunCase{"aAaA", "AAaa", 2}, RunCase{"baAb", "Abab", 1},
                                           // Hidden types of any kind go by virtual calls too.
                                           RunCase{"xyxa", "xyxa", 1}, RunCase{"xxaa", "xxaa", 2},
                                           RunCase{"aaxyaa", "aaxyaa", 3}));

class MessageListEdits : public WorldFixture {};

TEST_F(MessageListEdits, RunsFollowWhatLeavesAndJoins) {
  MessageList list(MessageList::kUpdate);
  std::vector<Behaviour*> made;
  for (char c : std::string("aaba")) {
    made.push_back(Make(c));
    list.Insert(made.back());
  }
  Frames(1);
  EXPECT_EQ(list.runCount(), 2u);  // the a's, then the lone b and a
  // Taking the b out joins the a's either side into one run.
  EXPECT_EQ(list.EraseIf([&](const Behaviour* b) { return b == made[2]; }), 1u);
  EXPECT_EQ(list.runCount(), 1u);
  walked.clear();
  list.Walk();
  EXPECT_EQ(walked, "aaa");
  // Back in its place, it splits them again.
  list.Insert(made[2]);
  EXPECT_EQ(list.runCount(), 2u);
  walked.clear();
  list.Walk();
  EXPECT_EQ(walked, "aaba");
  // A disabled one stays listed but is passed over.
  made[0]->SetEnabled(false);
  walked.clear();
  list.Walk();
  EXPECT_EQ(walked, "aba");
  EXPECT_EQ(list.size(), 4u);
}

}  // namespace
