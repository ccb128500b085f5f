#include "game/core/SavedData.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <set>

#include "engine/core/SceneManager.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/analytics/AnalysticManager.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"

using engine::PlayerPrefs;

namespace {

bool ParseInt(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// A saved value outside the range the game can use (written by an older build, by hand, or torn by a
// foreign tool) reads as a value it can: the nearest one for counters, the default for indices and
// switches. Each mend is logged once per key and run.
// Upgrade levels set how many multiplier cubes are built; beyond this the level would not fit in memory.
constexpr int kHighestUpgrade = 1000;
constexpr int kMost = std::numeric_limits<int>::max();
constexpr int kLeast = std::numeric_limits<int>::min();

struct IntKey {
  const char* key;
  int defaultValue;
  int low, high;
  bool nearest;  // a counter reads as the nearest allowed value; an index or an answer as its default
};

constexpr IntKey kIntKeys[] = {
    {"rating", 0, 0, 2, false},
    {"KickPower", 2, 0, kHighestUpgrade, false},
    {"MultXPower", 2, 0, kHighestUpgrade, false},
    {"TotalDiamonds", 0, kLeast, kMost, true},
    {"ToUnlockKickPower", 10, 0, kMost, false},
    {"ToUnlockMultXPower", 10, 0, kMost, false},
    {"LevelNumber", 1, 1, kMost, true},
    {"LevelNumberEndless", 1, 1, kMost, true},
    {"EquippedHammer", 0, 0, 7, false},
    {"nh", 0, 0, kMost, false},  // above 100 is an unfinished fill, mended by the panel,
    {"cnh", -1, -1, 7, false},
};

}  // namespace

int SavedData::ReadInt(const std::string& key) {
  const IntKey* found = nullptr;
  for (const IntKey& entry : kIntKeys)
    if (key == entry.key) found = &entry;
  if (!found) return PlayerPrefs::GetInt(key, 0);
  const int value = PlayerPrefs::GetInt(key, found->defaultValue);
  if (value >= found->low && value <= found->high) return value;
  const int mended = !found->nearest ? found->defaultValue : value < found->low ? found->low : found->high;
  static std::set<std::string> told;
  if (told.insert(key).second)
    engine::Log::Warning("Saved value " + key + " = " + std::to_string(value) + " is outside " +
                         std::to_string(found->low) + ".." + std::to_string(found->high) + "; reading " +
                         std::to_string(mended));
  return mended;
}

void SavedData::Awake() {
  instance = this;
  m_ActiveHammers = {0, 1, 2, 3, 4, 5, 6, 7};
  LoadData();
}

int SavedData::GetRatingStatus() const { return ReadInt(rating); }
void SavedData::SetRatingStatus(int value) { PlayerPrefs::SetInt(rating, value); }
int SavedData::GetKickPower() const { return ReadInt(kickPower); }
void SavedData::SetKickPower(int value) { PlayerPrefs::SetInt(kickPower, value); }
int SavedData::GetMultXPower() const { return ReadInt(multXPower); }
void SavedData::SetMultXPower(int value) { PlayerPrefs::SetInt(multXPower, value); }
std::string SavedData::GetFbID() const { return PlayerPrefs::GetString(facebookid, "-1"); }
void SavedData::SetFbID(const std::string& value) { PlayerPrefs::SetString(facebookid, value); }
int SavedData::GetTotalDiamonds() const { return ReadInt(totalDimaonds); }
int SavedData::GetToUnlockKickPower() const { return ReadInt(toUnlockKickPower); }
void SavedData::SetToUnlockKickPower(int value) { PlayerPrefs::SetInt(toUnlockKickPower, value); }
int SavedData::GetToUnlockMultXPower() const { return ReadInt(toUnlockMultXPower); }
void SavedData::SetToUnlockMultXPower(int value) { PlayerPrefs::SetInt(toUnlockMultXPower, value); }
int SavedData::GetLevelNumber() const { return ReadInt(levelNumber); }
void SavedData::SetLevelNumber(int value) { PlayerPrefs::SetInt(levelNumber, value); }
void SavedData::SetSavedScene(const std::string& value) { PlayerPrefs::SetString(savedScene, value); }
int SavedData::GetLevelNumberEndless() const { return ReadInt(levelNumberEndless); }
std::string SavedData::GetSoundState() const { return PlayerPrefs::GetString(audioState, "On"); }
void SavedData::SetSoundState(const std::string& value) { PlayerPrefs::SetString(audioState, value); }
std::string SavedData::GetHepaticState() const { return PlayerPrefs::GetString(hepaticState, "On"); }
void SavedData::SetHepaticState(const std::string& value) { PlayerPrefs::SetString(hepaticState, value); }
int SavedData::GetEquippedHammer() const { return ReadInt(equipedHammer); }
int SavedData::EquippedHammerOrDefault() {
  return instance ? instance->GetEquippedHammer() : ReadInt("EquippedHammer");
}
int SavedData::GetNewHammerProgress() const { return ReadInt(key_newHammerProgress); }
void SavedData::SetNewHammerProgress(int value) { PlayerPrefs::SetInt(key_newHammerProgress, value); }
void SavedData::AddNewHammerProgress(int amount) {
  SetNewHammerProgress(engine::Mathf::SaturatingAdd(GetNewHammerProgress(), amount));
}
int SavedData::GetCurrentNewHammer() const { return ReadInt(key_currentNewHammer); }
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
  EventManager::TriggerEvent(EventNames::UpdateDiamonUI);
}

void SavedData::AddDiamond(int amount) { SetTotalDiamonds(engine::Mathf::SaturatingAdd(GetTotalDiamonds(), amount)); }
void SavedData::ConsumeDiamond(int amount) {
  SetTotalDiamonds(amount == std::numeric_limits<int>::min() ? engine::Mathf::SaturatingAdd(GetTotalDiamonds(), std::numeric_limits<int>::max())
                                                              : engine::Mathf::SaturatingAdd(GetTotalDiamonds(), -amount));
}
bool SavedData::IsEnoughDiamond(int amount) const { return GetTotalDiamonds() >= amount; }

void SavedData::EquipHammer(int id) {
  PlayerPrefs::SetInt(equipedHammer, id);
  AnalysticManager::Instance()->LogUseHammer(id);
}

int SavedData::GetRandomNewHammer() const {
  std::vector<int> candidates;
  for (int id : m_ActiveHammers)
    if (std::find(m_UnlockedHammers.begin(), m_UnlockedHammers.end(), id) == m_UnlockedHammers.end())
      candidates.push_back(id);
  if (candidates.empty()) return -1;
  return candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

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
  PlayerPrefs::SetInt(levelNumberEndless, level > scenes - 1 ? engine::Mathf::SaturatingAdd(shown, 1) : level);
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
    start = comma + 1;
  }
}

void SavedData::LoadData() {
  ParseIdList(PlayerPrefs::GetString(key_ownedHammer, "0"), m_OwnedHammers);
  ParseIdList(PlayerPrefs::GetString(key_unlockedHammer, "0"), m_UnlockedHammers);
}
