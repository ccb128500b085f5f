#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// The single keeper of the player's progress: 17 preference keys, their defaults, and the hammer
// lists loaded from them. Lives on the long-lived services object.
class SavedData : public engine::Behaviour {
 public:
  static inline engine::Ref<SavedData> instance;

  std::string rating = "rating";
  std::string kickPower = "KickPower";
  std::string multXPower = "MultXPower";
  std::string facebookid = "facebookId";
  std::string totalDimaonds = "TotalDiamonds";
  std::string toUnlockKickPower = "ToUnlockKickPower";
  std::string toUnlockMultXPower = "ToUnlockMultXPower";
  std::string levelNumber = "LevelNumber";
  std::string savedScene = "SavedScene";
  std::string levelNumberEndless = "LevelNumberEndless";
  std::string audioState = "SoundState";
  std::string hepaticState = "HapticState";
  std::string equipedHammer = "EquippedHammer";
  std::string key_ownedHammer = "oh";
  std::string key_unlockedHammer = "uh";
  std::string key_newHammerProgress = "nh";
  std::string key_currentNewHammer = "cnh";

  std::vector<int> m_UnlockedHammers;
  std::vector<int> m_OwnedHammers;
  std::vector<int> m_ActiveHammers;
  bool enableShowRate = false;

  void Awake() override;

  int GetRatingStatus() const;
  void SetRatingStatus(int value);
  int GetKickPower() const;
  void SetKickPower(int value);
  int GetMultXPower() const;
  void SetMultXPower(int value);
  std::string GetFbID() const;
  void SetFbID(const std::string& value);
  int GetTotalDiamonds() const;
  void SetTotalDiamonds(int value);
  int GetToUnlockKickPower() const;
  void SetToUnlockKickPower(int value);
  int GetToUnlockMultXPower() const;
  void SetToUnlockMultXPower(int value);
  int GetLevelNumber() const;
  void SetLevelNumber(int value);
  std::string GetSavedScene() const;
  void SetSavedScene(const std::string& value);
  int GetLevelNumberEndless() const;
  std::string GetSoundState() const;
  void SetSoundState(const std::string& value);
  std::string GetHepaticState() const;
  void SetHepaticState(const std::string& value);
  int GetEquippedHammer() const;
  // The equipped skin, also where no keeper exists yet (a level opened on its own).
  static int EquippedHammerOrDefault();
  // An int key read with its default and checked against the range the game can use.
  static int ReadInt(const std::string& key);
  void EquipHammer(int id);
  int GetNewHammerProgress() const;
  void SetNewHammerProgress(int value);
  void AddNewHammerProgress(int amount);
  int GetCurrentNewHammer() const;
  void SetCurrentNewHammer(int value);

  void AddDiamond(int amount);
  void ConsumeDiamond(int amount);
  bool IsEnoughDiamond(int amount) const;
  int GetRandomNewHammer() const;
  void UnlockHammer(int id);
  void OwnedHammer(int id);
  void IncreaseLevelNumberEndless();
  void LoadData();

 private:
  void AddToIdList(std::vector<int>& list, const std::string& key, int id);
  static void ParseIdList(const std::string& text, std::vector<int>& into);
};
