#include "game/core/EventManager.h"

#include <algorithm>

#include "engine/core/Objects.h"
#include "engine/platform/Log.h"

using namespace engine;

void GameEvent::AddListener(const Listener& l) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                  [](const Listener& old) { return !old.OwnerAlive(); }),
                   listeners_.end());
  listeners_.push_back(l);
}

void GameEvent::RemoveListener(const Listener& l) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), l), listeners_.end());
}

void GameEvent::Invoke() const {
  // Copied: a listener may register more listeners while we call them.
  auto listeners = listeners_;
  for (const Listener& l : listeners) l.Invoke();
}

void EventManager::Awake() {
  if (m_Instance && m_Instance.get() != this) {
    DestroyImmediate(gameObject());
    return;
  }
  m_Instance = this;
  Init();
  DontDestroyOnLoad(gameObject());
}

void EventManager::Init() {
  if (!eventDictionary) eventDictionary = std::make_unique<std::map<std::string, GameEvent>>();
}

void EventManager::StartListening(const std::string& eventName, const Listener& listener) {
  EventManager* bus = Instance();
  if (!bus) return;
  (*bus->eventDictionary)[eventName].AddListener(listener);
}

void EventManager::StopListening(const std::string& eventName, const Listener& listener) {
  EventManager* bus = Instance();
  if (!bus) return;
  auto it = bus->eventDictionary->find(eventName);
  if (it != bus->eventDictionary->end()) it->second.RemoveListener(listener);
}

void EventManager::TriggerEvent(const std::string& eventName) {
  EventManager* bus = Instance();
  if (!bus) return;
  auto it = bus->eventDictionary->find(eventName);
  if (it == bus->eventDictionary->end()) return;
  GameEvent event = it->second;  // listeners may register under this very name while it runs
  event.Invoke();
}

void EventManager::AddEventNextFrame(const Listener& listener) {
  EventManager* bus = Instance();
  if (!bus) {
    // Nothing runs it without a bus; say so rather than lose a reward silently.
    Log::Warning("EventManager: no bus for a deferred call; it was dropped");
    return;
  }
  GameEvent event;
  event.AddListener(listener);
  bus->eventStack.push_back(std::move(event));
}

void EventManager::Update() {
  // The count is read again before each entry: what a deferred listener queues runs in this pass.
  while (!eventStack.empty()) {
    GameEvent event = eventStack.front();
    event.Invoke();
    eventStack.pop_front();
  }
}
