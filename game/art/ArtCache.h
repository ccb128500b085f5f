#pragma once
// Pictures and sounds that the game draws and synthesises at start-up, kept on disk so that a later
// start reads them back instead of making them again. Each bundle file is keyed by the content
// version of the program that made it; a file of another version, or one that is broken or cut
// short, is never trusted: the caller makes its art afresh and writes the file again.
// The cache is off until the program turns it on, so tests and tools always make their art.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class ArtCache {
 public:
  // Keeps bundles in `folder` for art of `contentVersion`; an empty folder or a version of 0 turns
  // the cache off.
  static void Use(const std::string& folder, uint64_t contentVersion);
  static bool enabled();

  // The payload of bundle `name`, or nothing when the cache is off or the file is missing, of
  // another version, broken or cut short.
  static std::optional<std::vector<uint8_t>> Read(const std::string& name);
  // Stores the payload, written beside the file and renamed over it so a crash never leaves half a
  // file; false when the cache is off or the file could not be written (the game goes on without).
  static bool Write(const std::string& name, const std::vector<uint8_t>& payload);
  // Where bundle `name` lives ("" when the cache is off).
  static std::string PathOf(const std::string& name);

  // The content version of this program's art: a hash of the program's build ID, which changes with
  // any change to a generator or to what it reads. 0 when the program carries no build ID.
  static uint64_t ProgramVersion();
  // A fast 64-bit hash of the bytes (FNV-1a's step over words), continuing from `seed`.
  static uint64_t Hash(const void* data, size_t size, uint64_t seed = 14695981039346656037ull);
};
