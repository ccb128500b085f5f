#pragma once
// The bytes of a cached art bundle: written field by field, read back with every read checked
// against the end, so a damaged payload reads as a failure instead of as garbage.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class BundleBytes {
 public:
  BundleBytes() = default;
  explicit BundleBytes(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

  void PutU32(uint32_t value);
  void PutString(const std::string& text);
  void PutBytes(const void* data, size_t size);

  // Each read fails (false, nothing read) when fewer bytes are left than it needs.
  bool TakeU32(uint32_t& value);
  bool TakeString(std::string& text, size_t maxLength);
  bool TakeBytes(void* data, size_t size);
  bool AtEnd() const { return at_ == bytes_.size(); }

  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
  size_t at_ = 0;
};
