/*
 * Carries the settings and the log from the data folder to their new folders, then clears old
 * caches. Migrate decides what may move and MoveSafely does each move through a ".part" file that
 * gets its final name only after it has been flushed and read back. A move that fails is logged
 * and not counted, and the remaining ones still run. File descriptors are used for writing because
 * standard streams offer no way to flush to the disk.
 */
#include "app/OldLayout.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/platform/Log.h"

namespace {

namespace fs = std::filesystem;

bool ReadAll(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), {});
  return !in.bad();
}

// Written in full and flushed to the disk before it gets its name.
bool WriteDurably(const std::string& path, const std::string& bytes, std::string& why) {
  // O_TRUNC clears a partial file left by an interrupted run, and 0600 lets only the owner read
  // the copy.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  size_t done = 0;
  // write may take fewer bytes than asked, so each round goes on from `done`; a call interrupted
  // by a signal is simply repeated.
  while (done < bytes.size()) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // The reason is saved before close, which may overwrite errno.
      why = written < 0 ? std::strerror(errno) : "short write";
      ::close(fd);
      return false;
    }
    done += static_cast<size_t>(written);
  }
  if (::fsync(fd) != 0) {
    why = std::strerror(errno);
    ::close(fd);
    return false;
  }
  // close can still report a write error; the comma expression then stores the reason and yields
  // false.
  return ::close(fd) == 0 || (why = std::strerror(errno), false);
}

bool SamePlace(const std::string& a, const std::string& b) {
  std::error_code error;
  // Gives false on an error too, for example when neither path exists, so such paths count as
  // different places.
  return fs::equivalent(a, b, error);
}

}  // namespace

bool OldLayout::MoveSafely(const std::string& from, const std::string& to, std::string& why) {
  std::string original;
  if (!ReadAll(from, original)) {
    why = "cannot read " + from;
    return false;
  }
  // The partial file sits beside its target, so the rename stays within one file system and takes
  // effect in a single step.
  const std::string partial = to + ".part";
  std::error_code error;
  if (!WriteDurably(partial, original, why)) {
    fs::remove(partial, error);
    why = "cannot write " + partial + ": " + why;
    return false;
  }
  std::string copy;
  if (!ReadAll(partial, copy) || copy != original) {
    fs::remove(partial, error);
    why = "the copy at " + partial + " does not read back the same";
    return false;
  }
  // On POSIX a rename replaces an existing target, so Migrate checks for one before it calls this.
  fs::rename(partial, to, error);
  if (error) {
    fs::remove(partial, error);
    why = "cannot name the copy " + to + ": " + error.message();
    return false;
  }
  // A failure here still counts as moved, since the copy is complete. On the next start Migrate
  // finds the target in place and leaves the old file alone.
  fs::remove(from, error);
  if (error)
    engine::Log::Warning("Moved " + from + " to " + to + " but could not remove the old copy: " + error.message());
  return true;
}

int OldLayout::Migrate(const std::string& dataFolder, const std::string& configFolder,
                       const std::string& cacheFolder, const std::string& stateFolder) {
  int moved = 0;
  const std::pair<std::string, std::string> moves[] = {
      {dataFolder + "/settings.json", configFolder + "/settings.json"},
      {dataFolder + "/bellstrike.log", stateFolder + "/bellstrike.log"},
  };
  std::error_code error;
  for (const auto& [from, to] : moves) {
    // Skips a file that is not there, and one whose old and new folders are the same, where the
    // move would otherwise end by removing the only copy.
    if (!fs::is_regular_file(from, error) || SamePlace(from, to)) continue;
    if (fs::exists(to, error)) {
      engine::Log::Warning("Left " + from + " where it is: " + to + " already exists");
      continue;
    }
    std::string why;
    if (MoveSafely(from, to, why)) {
      engine::Log::Info("Moved " + from + " to " + to);
      ++moved;
    } else {
      engine::Log::Error("Could not move " + from + " to " + to + " (it stays where it was): " + why);
    }
  }
  // Caches: made again when needed, so the old copies only take room.
  if (SamePlace(dataFolder, cacheFolder)) return moved;
  fs::remove_all(dataFolder + "/house-ads", error);
  for (fs::directory_iterator it(dataFolder, error), end; !error && it != end; it.increment(error)) {
    const fs::path path = it->path();
    // A separate error code, because the loop stops on `error`, and one clip that cannot be
    // removed must not end the sweep.
    std::error_code ignored;
    if (path.extension() == ".mp4" && it->is_regular_file(ignored)) fs::remove(path, ignored);
  }
  return moved;
}
