#pragma once
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/Listener.h"

// An ordered list of listeners; raising it calls them in the order they were added.
class GameEvent {
 public:
  // Listeners of destroyed owners are never called again; they go here, or every level loaded would
  // leave its listeners on the long-lived bus for the rest of the run.
  void AddListener(const Listener& l);
  void RemoveListener(const Listener& l);
  void Invoke() const;
  size_t size() const { return listeners_.size(); }

 private:
  std::vector<Listener> listeners_;
};

// The process-wide bus: named events raised synchronously, and deferred calls run on the bus's next
// per-frame pass. One live bus at most; a later twin destroys its own object at once.
class EventManager : public engine::Behaviour {
 public:
  static inline engine::Ref<EventManager> m_Instance;

  std::unique_ptr<std::map<std::string, GameEvent>> eventDictionary;
  std::deque<GameEvent> eventStack;  // first in, first out, whatever its name says

  static EventManager* Instance() { return m_Instance.get(); }
  static void StartListening(const std::string& eventName, const Listener& listener);
  static void StopListening(const std::string& eventName, const Listener& listener);
  static void TriggerEvent(const std::string& eventName);
  static void AddEventNextFrame(const Listener& listener);

  void Init();
  void Awake() override;
  void Update() override;
  // The bus exists before anything that registers with it, so it wakes and runs first.
  int DefaultExecutionOrder() const override { return -1000; }
};
