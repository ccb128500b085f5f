/*
 * Polls the game's live objects after a frame and turns what it sees into the record of an attempt
 * once that attempt is over. AfterFrame calls Watch, which opens an attempt when the player
 * manager instance changes, fills in the level and the partner count as they become known, and
 * closes the attempt through Record on a win or a final loss. A loss that can still be revived
 * waits in offeredLoss_ and is handed out only if the hero is replaced while it waits. The same
 * pass keeps the time of the last progress.
 */
#include "app/AttemptWatch.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "game/core/GameMaster.h"
#include "game/core/InGame.h"
#include "game/finale/BossFight.h"
#include "game/finale/PointCube.h"
#include "game/finale/PointsGrade.h"
#include "game/finale/StrengthTester.h"
#include "game/player/PlayerManager.h"
#include "game/ui/LevelFailed.h"
#include "game/ui/UIManager.h"

using namespace engine;

namespace {

bool Shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }

// The level number the HUD shows, as the player reads it.
int ShownLevel() {
  InGame* hud = InGame::instance.get();
  Text* label = hud ? hud->lvlTxt.get() : nullptr;
  if (!label) return 0;
  try {
    // stoi throws on text that does not start with a number. The 0 returned then is also the "not
    // read yet" value of level_, so Watch simply tries again on the next frame.
    return std::stoi(label->text);
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

void AttemptWatch::Begin() {
  live_ = true;
  scene_ = World::Current().activeSceneName();
  finale_ = StrengthTester::instance ? "tester" : "boss";
  level_ = 0;
  partners_.reset();
  startSeconds_ = Time::timeAsDouble;
  startFrame_ = Time::frameCount;
}

double AttemptWatch::attemptSeconds() const { return live_ ? Time::timeAsDouble - startSeconds_ : 0; }

nlohmann::ordered_json AttemptWatch::Record(const char* result) const {
  GameMaster* master = GameMaster::instance.get();
  nlohmann::ordered_json line;
  line["level"] = level_;
  line["scene"] = scene_;
  line["finale"] = finale_;
  line["result"] = result;
  // Null means the finale never began, which differs from reaching it with 0 partners.
  line["partners"] = partners_ ? nlohmann::ordered_json(*partners_) : nlohmann::ordered_json(nullptr);
  line["diamonds"] = master ? master->diamondsCount : 0;
  StrengthTester* tester = StrengthTester::instance.get();
  if (tester && tester->strengthPoint > 0)
    line["strength"] = static_cast<int>(tester->strengthPoint);
  else
    line["strength"] = nullptr;
  PointsGrade* grade = PointsGrade::instance.get();
  // The whole && chain is the condition of the ?:, so the cube is looked up only for a won boss
  // fight.
  PointCube* cube = grade && finale_ == "boss" && std::string(result) == "won" ? grade->StopCube() : nullptr;
  if (cube && cube->mulX)
    line["cube"] = cube->mulX->text;
  else
    line["cube"] = nullptr;
  // Rounds to tenths: 12.34 becomes 123.4, then 123, then 12.3. attemptSeconds() would not do
  // here, because Watch clears live_ before it asks for a final record and the result would be 0.
  line["game_seconds"] = std::round((Time::timeAsDouble - startSeconds_) * 10.0) / 10.0;
  line["frames"] = Time::frameCount - startFrame_;
  return line;
}

double AttemptWatch::secondsWithoutProgress() const { return Time::timeAsDouble - progressSeconds_; }

std::string AttemptWatch::ScreenName() {
  const std::string scene = World::Current().activeSceneName();
  std::string panel;
  if (UIManager* ui = UIManager::instance.get()) {
    if (Shown(ui->levelcompleteObj))
      panel = "the level-completed panel";
    else if (Shown(ui->levelfailObj))
      panel = "the level-failed panel";
    else if (Shown(ui->ingameObj))
      panel = "the HUD";
  }
  if (World::Current().activeSceneIndex() == 0)
    return "the main menu (scene '" + scene + "')";
  return "scene '" + scene + "'" + (panel.empty() ? std::string(" with no level screen shown") : ", " + panel);
}

std::optional<nlohmann::ordered_json> AttemptWatch::AfterFrame() {
  const std::string screen = ScreenName();
  if (screen != lastScreen_) {
    lastScreen_ = screen;
    progressSeconds_ = Time::timeAsDouble;
  }
  std::optional<nlohmann::ordered_json> line = Watch();
  if (line) progressSeconds_ = Time::timeAsDouble;
  return line;
}

std::optional<nlohmann::ordered_json> AttemptWatch::Watch() {
  PlayerManager* hero = PlayerManager::instance.get();
  std::optional<nlohmann::ordered_json> declined;
  // hero_ is only compared and never dereferenced, so it may point to a hero that is already gone.
  if (hero != hero_) {
    hero_ = hero;
    if (live_ && offeredLoss_) declined = std::move(offeredLoss_);
    // A moved-from optional still holds a value, so it has to be emptied explicitly.
    offeredLoss_.reset();
    live_ = false;
    progressSeconds_ = Time::timeAsDouble;
    if (hero) Begin();
  }
  // Returned only after Begin, so one frame can both close the declined attempt and open the next.
  if (declined) return declined;
  if (!live_ || !hero) return std::nullopt;
  // The HUD writes the level on its first frame; by the start tap a player has read it.
  if (level_ == 0 && hero->startGame) level_ = ShownLevel();

  // The finale begins at the tester's stop point or when the hero reaches the boss.
  if (!partners_) {
    BossFight* fight = BossFight::instance.get();
    const bool began = hero->myPCS == PlayerManager::PlayerControllerState::Stationary ||
                       (fight && fight->arrived());
    if (began)
      if (GameMaster* master = GameMaster::instance.get()) partners_ = master->partnersCount;
  }

  UIManager* ui = UIManager::instance.get();
  if (!ui) return std::nullopt;
  if (Shown(ui->levelcompleteObj)) {
    // The panel stays up for many frames; clearing live_ keeps the win from being recorded again
    // until a new hero appears.
    live_ = false;
    return Record("won");
  }
  // A loss is final once the panel offers nothing but a retry; a revive carries the attempt on.
  LevelFailed* failed = LevelFailed::instance.get();
  if (Shown(ui->levelfailObj) && failed && Shown(failed->panelRetry)) {
    live_ = false;
    offeredLoss_.reset();
    return Record("failed");
  }
  // Taken afresh on each frame the offer is up, since Record reads live objects that may be gone
  // once the scene has changed.
  if (Shown(ui->levelfailObj))
    offeredLoss_ = Record("failed");
  else
    offeredLoss_.reset();
  return std::nullopt;
}
