// The player is told, on screen and with the reason, while progress is not being saved.
#include "game/ui/SaveNotice.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/ui/UiElements.h"

using namespace engine;

namespace {

// Saving itself keeps working in memory; just the reported problem changes, so a test can switch
// the failure on and off.
class RefusingStore : public MemoryPreferenceStore {
 public:
  std::string problem;
  std::string SavingProblem() const override { return problem; }
};

TEST(SaveNoticeTest, ShowsTheReasonWhileSavingFailsAndHidesOnceItWorksAgain) {
  World world;
  auto owned = std::make_unique<RefusingStore>();
  // Ownership moves to PlayerPrefs on the next line, so this raw pointer is good only until the
  // store is replaced at the end.
  RefusingStore* store = owned.get();
  PlayerPrefs::Use(std::move(owned));
  SaveNotice* notice = SaveNotice::Attach(UiElements::Canvas("Canvas", 0));
  world.Frame(1.0 / 60);
  EXPECT_FALSE(notice->label->enabled());

  store->problem = "the disk is full";
  world.Frame(1.0 / 60);
  EXPECT_TRUE(notice->label->enabled());
  EXPECT_EQ(notice->label->text, "Progress is not being saved: the disk is full");
  // The label lies over the game's screens and must not catch taps meant for buttons.
  EXPECT_FALSE(notice->label->raycastTarget);

  store->problem.clear();
  world.Frame(1.0 / 60);
  EXPECT_FALSE(notice->label->enabled());
  PlayerPrefs::Use(nullptr);
}

}  // namespace
