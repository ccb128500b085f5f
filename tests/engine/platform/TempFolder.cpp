/*
 * Creates a uniquely named folder with mkdtemp and deletes its whole tree on destruction.
 */
#include "tests/engine/platform/TempFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace engine::test {

TempFolder::TempFolder() {
  // mkdtemp overwrites the trailing X characters in place, so the pattern must be a writable
  // string.
  std::string pattern = (std::filesystem::temp_directory_path() / "bellstrike-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + pattern);
  folder = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace engine::test
