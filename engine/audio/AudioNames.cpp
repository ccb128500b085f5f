#include "engine/audio/AudioNames.h"

#include <functional>
#include <mutex>
#include <set>
#include <string>

namespace engine {

std::string_view AudioNames::Keep(std::string_view name) {
  // Never destroyed: records may be read while statics are torn down. Set nodes never move.
  static auto* names = new std::set<std::string, std::less<>>;
  static auto* mutex = new std::mutex;
  std::lock_guard lock(*mutex);
  auto it = names->find(name);
  if (it == names->end()) it = names->emplace(name).first;
  return *it;
}

}  // namespace engine
