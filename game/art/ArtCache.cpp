/*
 * Keeps named bundles of bytes in one folder, each behind a 40-byte header with the layout number,
 * content version, payload size and payload hash. Write fills in that header, and Read checks it
 * against the running program and the bytes that follow, so a mismatch looks to the caller just
 * like a missing file. The folder and version live in one process-wide state, so Use has to run
 * before the first Read or Write. PathOf is the gate for both: an empty path stops them before
 * they touch the disk.
 */
#include "game/art/ArtCache.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <elf.h>
#include <link.h>
#endif

namespace {

// Raised whenever the file layout changes, so no older file is read in the new way.
constexpr uint32_t kFormat = 1;
// Exactly eight characters with no terminator, so sizeof gives the length to write and compare. A
// text-mode conversion of the line ending would spoil the match.
constexpr char kMagic[8] = {'B', 'S', 'A', 'R', 'T', '\r', '\n', '\x1a'};
// magic, format, padding, version, payload size, payload hash
constexpr size_t kHeaderSize = 8 + 4 + 4 + 8 + 8 + 8;
// Far above any bundle the game makes; a larger size field is damage, not a bundle.
constexpr uint64_t kMaxPayload = 256ull << 20;

struct CacheState {
  std::string folder;
  uint64_t version = 0;
};

CacheState& State() {
  static CacheState state;
  return state;
}

// Low byte first whatever the machine's own order, to match GetU64.
void PutU64(std::string& out, uint64_t value) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

uint64_t GetU64(const char* at) {
  uint64_t value = 0;
  // Going through uint8_t stops a negative char from spreading its sign bit over the higher bytes.
  for (int i = 0; i < 8; ++i) value |= static_cast<uint64_t>(static_cast<uint8_t>(at[i])) << (8 * i);
  return value;
}

// Only names the game gives: a slash or a dot could leave the folder.
bool PlainName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
  return true;
}

}  // namespace

void ArtCache::Use(const std::string& folder, uint64_t contentVersion) {
  // Version 0 clears the folder as well, because enabled() looks at the folder alone.
  State().folder = contentVersion == 0 ? "" : folder;
  State().version = contentVersion;
}

bool ArtCache::enabled() { return !State().folder.empty(); }

std::string ArtCache::PathOf(const std::string& name) {
  if (!enabled() || !PlainName(name)) return "";
  return State().folder + "/" + name + ".bin";
}

uint64_t ArtCache::Hash(const void* data, size_t size, uint64_t seed) {
  // FNV-1a's step over whole 64-bit words, with a shift folding the high bits back in: a start
  // hashes megabytes, and byte by byte that was a noticeable part of it.
  const auto* p = static_cast<const uint8_t*>(data);
  // Mixing in the size sets apart inputs that differ only in length. Empty input returns the seed
  // unchanged.
  uint64_t h = seed ^ size;
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word;
    // The copy allows data at any alignment. It takes the machine's byte order, so hashes match
    // only between machines of the same order.
    std::memcpy(&word, p + i, 8);
    h = (h ^ word) * 1099511628211ull;
    h ^= h >> 29;
  }
  // The tail goes byte by byte: 20 bytes make two words and then four single steps.
  for (; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

std::optional<std::vector<uint8_t>> ArtCache::Read(const std::string& name) {
  const std::string path = PathOf(name);
  if (path.empty()) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  char header[kHeaderSize];
  if (!in.read(header, kHeaderSize)) return std::nullopt;
  uint32_t format = 0;
  for (int i = 0; i < 4; ++i) format |= static_cast<uint32_t>(static_cast<uint8_t>(header[8 + i])) << (8 * i);
  if (std::memcmp(header, kMagic, sizeof kMagic) != 0 || format != kFormat) return std::nullopt;
  if (GetU64(header + 16) != State().version) return std::nullopt;
  const uint64_t size = GetU64(header + 24);
  // Checked before the allocation, so a damaged size field can't ask for a huge buffer.
  if (size > kMaxPayload) return std::nullopt;
  std::vector<uint8_t> payload(static_cast<size_t>(size));
  if (size > 0 && !in.read(reinterpret_cast<char*>(payload.data()), static_cast<std::streamsize>(size)))
    return std::nullopt;
  if (in.peek() != std::char_traits<char>::eof()) return std::nullopt;  // longer than it says
  if (Hash(payload.data(), payload.size()) != GetU64(header + 32)) return std::nullopt;
  return payload;
}

bool ArtCache::Write(const std::string& name, const std::vector<uint8_t>& payload) {
  const std::string path = PathOf(name);
  if (path.empty()) return false;
  std::error_code error;
  // A folder that already exists is not an error here.
  std::filesystem::create_directories(State().folder, error);
  if (error) return false;
  std::string header(kMagic, sizeof kMagic);
  for (int i = 0; i < 4; ++i) header.push_back(static_cast<char>(kFormat >> (8 * i)));
  header.append(4, '\0');
  PutU64(header, State().version);
  PutU64(header, payload.size());
  PutU64(header, Hash(payload.data(), payload.size()));
  const std::string partial = path + ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(header.data(), static_cast<std::streamsize>(header.size()));
    out.write(reinterpret_cast<const char*>(payload.data()), static_cast<std::streamsize>(payload.size()));
    // Stream errors stick, so this one test also covers a failed open and both writes.
    if (!out.flush()) {
      out.close();
      std::filesystem::remove(partial, error);
      return false;
    }
  }
  // The inner block has closed the file by now, so its bytes are written out before it takes the
  // final name.
  std::filesystem::rename(partial, path, error);
  if (error) std::filesystem::remove(partial, error);
  return !error;
}

uint64_t ArtCache::ProgramVersion() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  // Worked out once, on the first call, and kept for the life of the process.
  static const uint64_t version = [] {
    uint64_t found = 0;
    // The first object listed is the program itself.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) -> int {
          auto* out = static_cast<uint64_t*>(data);
          for (int i = 0; i < info->dlpi_phnum; ++i) {
            const ElfW(Phdr)& ph = info->dlpi_phdr[i];
            if (ph.p_type != PT_NOTE) continue;
            const char* at = reinterpret_cast<const char*>(info->dlpi_addr + ph.p_vaddr);
            const char* end = at + ph.p_memsz;
            while (at + sizeof(ElfW(Nhdr)) <= end) {
              const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(at);
              const char* name = at + sizeof(ElfW(Nhdr));
              // Name and description are each padded to four bytes: a length of 4 stays 4, and 5
              // becomes 8.
              const char* desc = name + ((note->n_namesz + 3) & ~3u);
              if (desc + note->n_descsz > end) break;
              if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0 &&
                  note->n_descsz > 0) {
                // The layout number seeds the hash, so raising kFormat changes the version too.
                const uint32_t format = kFormat;
                *out = Hash(desc, note->n_descsz, Hash(&format, sizeof format));
                return 1;
              }
              at = desc + ((note->n_descsz + 3) & ~3u);
            }
          }
          // A nonzero return ends the walk, so the libraries listed after the program are not
          // searched.
          return 1;
        },
        &found);
    return found;
  }();
  return version;
#else
  return 0;
#endif
}
