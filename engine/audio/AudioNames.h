#pragma once
// Names of clips and of the objects that play them, kept once for the whole run: the record of plays
// points at them instead of copying two names for every play. A clip keeps its name when it is made
// and a source its object's when it goes live, so a play in the middle of a run allocates nothing.
// Safe from any thread: clips are made on worker threads.
#include <string_view>

namespace engine {

class AudioNames {
 public:
  // The kept copy of `name`, made on first sight and valid until the process ends.
  static std::string_view Keep(std::string_view name);
};

}  // namespace engine
