/*
 * Keeps the player's progress in PlayerPrefs, with most accessors reading or writing the store
 * directly and holding no copy. The hammer lists are the exception: Awake parses them from
 * comma-separated strings into vectors, and later additions update vector and string together.
 * Diamond changes all pass through SetTotalDiamonds, which raises an event after the write. The
 * lists are empty until Awake has run.
 */
#include "game/core/SavedData.h"

#include <algorithm>
#include <charconv>

#include "engine/core/SceneManager.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/analytics/AnalysticManager.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"

using engine::PlayerPrefs;

namespace {

// Succeeds only if the whole text is a number that fits an int. "12x" fails because ptr stops at
// the x, short of end, yet out already holds 12 by then, so callers may use out only when the
// result is true.
bool ParseInt(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

void SavedData::Awake() {
  instance = this;
  m_ActiveHammers = {0, 1, 2, 3, 4, 5, 6, 7};
  LoadData();
}

int SavedData::GetRatingStatus() const { return PlayerPrefs::GetInt(rating, 0); }
void SavedData::SetRatingStatus(int value) { PlayerPrefs::SetInt(rating, value); }
int SavedData::GetKickPower() const { return PlayerPrefs::GetInt(kickPower, 2); }
void SavedData::SetKickPower(int value) { PlayerPrefs::SetInt(kickPower, value); }
int SavedData::GetMultXPower() const { return PlayerPrefs::GetInt(multXPower, 2); }
void SavedData::SetMultXPower(int value) { PlayerPrefs::SetInt(multXPower, value); }
std::string SavedData::GetFbID() const { return PlayerPrefs::GetString(facebookid, "-1"); }
void SavedData::SetFbID(const std::string& value) { PlayerPrefs::SetString(facebookid, value); }
int SavedData::GetTotalDiamonds() const { return PlayerPrefs::GetInt(totalDimaonds, 0); }
int SavedData::GetToUnlockKickPower() const { return PlayerPrefs::GetInt(toUnlockKickPower, 10); }
void SavedData::SetToUnlockKickPower(int value) { PlayerPrefs::SetInt(toUnlockKickPower, value); }
int SavedData::GetToUnlockMultXPower() const { return PlayerPrefs::GetInt(toUnlockMultXPower, 10); }
void SavedData::SetToUnlockMultXPower(int value) { PlayerPrefs::SetInt(toUnlockMultXPower, value); }
int SavedData::GetLevelNumber() const { return PlayerPrefs::GetInt(levelNumber, 1); }
void SavedData::SetLevelNumber(int value) { PlayerPrefs::SetInt(levelNumber, value); }
void SavedData::SetSavedScene(const std::string& value) { PlayerPrefs::SetString(savedScene, value); }
int SavedData::GetLevelNumberEndless() const { return PlayerPrefs::GetInt(levelNumberEndless, 1); }
std::string SavedData::GetSoundState() const { return PlayerPrefs::GetString(audioState, "On"); }
void SavedData::SetSoundState(const std::string& value) { PlayerPrefs::SetString(audioState, value); }
std::string SavedData::GetHepaticState() const { return PlayerPrefs::GetString(hepaticState, "On"); }
void SavedData::SetHepaticState(const std::string& value) { PlayerPrefs::SetString(hepaticState, value); }
int SavedData::GetEquippedHammer() const { return PlayerPrefs::GetInt(equipedHammer, 0); }
// Static so that it works before Awake has set instance. The literal key and default here must
// stay equal to those behind GetEquippedHammer, or the two branches would disagree.
int SavedData::EquippedHammerOrDefault() {
  return instance ? instance->GetEquippedHammer() : PlayerPrefs::GetInt("EquippedHammer", 0);
}
int SavedData::GetNewHammerProgress() const { return PlayerPrefs::GetInt(key_newHammerProgress, 0); }
void SavedData::SetNewHammerProgress(int value) { PlayerPrefs::SetInt(key_newHammerProgress, value); }
void SavedData::AddNewHammerProgress(int amount) { SetNewHammerProgress(GetNewHammerProgress() + amount); }
int SavedData::GetCurrentNewHammer() const { return PlayerPrefs::GetInt(key_currentNewHammer, -1); }
void SavedData::SetCurrentNewHammer(int value) { PlayerPrefs::SetInt(key_currentNewHammer, value); }

std::string SavedData::GetSavedScene() const {
  std::string text = PlayerPrefs::GetString(savedScene, "1");
  int scene = 0;
  if (!ParseInt(text, scene)) {
    // Only our own code writes this key; a foreign value must not stop the game.
    engine::Log::Warning("SavedScene holds '" + text + "', not a number; using 1");
    return "1";
  }
  return std::to_string(scene);
}

void SavedData::SetTotalDiamonds(int value) {
  PlayerPrefs::SetInt(totalDimaonds, value);
  // Raised after the write, so a listener that reads GetTotalDiamonds gets the new total.
  EventManager::TriggerEvent(EventNames::UpdateDiamonUI);
}

void SavedData::AddDiamond(int amount) { SetTotalDiamonds(GetTotalDiamonds() + amount); }
// There is no floor: taking 5 from 3 stores -2, so callers need to ask IsEnoughDiamond first.
void SavedData::ConsumeDiamond(int amount) { SetTotalDiamonds(GetTotalDiamonds() - amount); }
bool SavedData::IsEnoughDiamond(int amount) const { return GetTotalDiamonds() >= amount; }

void SavedData::EquipHammer(int id) {
  PlayerPrefs::SetInt(equipedHammer, id);
  AnalysticManager::Instance()->LogUseHammer(id);
}

// Draws from the active hammers that are not yet unlocked; the owned list plays no part. With 0, 2
// and 5 unlocked the candidates are 1, 3, 4, 6 and 7. Returns -1 when none is left, so the result
// must be checked before use as an id.
int SavedData::GetRandomNewHammer() const {
  std::vector<int> candidates;
  for (int id : m_ActiveHammers)
    if (std::find(m_UnlockedHammers.begin(), m_UnlockedHammers.end(), id) == m_UnlockedHammers.end())
      candidates.push_back(id);
  if (candidates.empty()) return -1;
  return candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

// A duplicate leaves both list and store alone. The "0" used for an absent key matches LoadData's
// default, so the first unlock of 3 stores "0,3" and hammer 0 survives the next load.
void SavedData::AddToIdList(std::vector<int>& list, const std::string& key, int id) {
  if (std::find(list.begin(), list.end(), id) != list.end()) return;
  list.push_back(id);
  PlayerPrefs::SetString(key, PlayerPrefs::GetString(key, "0") + "," + std::to_string(id));
}

void SavedData::UnlockHammer(int id) { AddToIdList(m_UnlockedHammers, key_unlockedHammer, id); }
void SavedData::OwnedHammer(int id) { AddToIdList(m_OwnedHammers, key_ownedHammer, id); }

void SavedData::IncreaseLevelNumberEndless() {
  int shown = GetLevelNumberEndless();
  int level = GetLevelNumber();
  int scenes = engine::SceneManager::sceneCountInBuildSettings();
  // While the level number is below the scene count the shown number copies it; from there on it
  // counts up by itself. With 10 scenes, level 9 shows 9, and level 10 shows the previous number
  // plus one.
  PlayerPrefs::SetInt(levelNumberEndless, level > scenes - 1 ? shown + 1 : level);
}

void SavedData::ParseIdList(const std::string& text, std::vector<int>& into) {
  size_t start = 0;
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    int id = 0;
    if (ParseInt(piece, id))
      into.push_back(id);
    else
      engine::Log::Warning("Hammer list holds '" + piece + "', not an id; skipped");
    if (comma == std::string::npos) break;
    // Stepping past a trailing comma makes start equal to the text's size, which the loop
    // condition still admits: that last empty piece is logged and skipped.
    start = comma + 1;
  }
}

// ParseIdList appends without clearing, so this expects empty lists, as they are when Awake calls
// it.
void SavedData::LoadData() {
  ParseIdList(PlayerPrefs::GetString(key_ownedHammer, "0"), m_OwnedHammers);
  ParseIdList(PlayerPrefs::GetString(key_unlockedHammer, "0"), m_UnlockedHammers);
}
