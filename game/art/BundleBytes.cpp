/*
 * A byte buffer that is filled by the Put calls and read from the front by the Take calls. The
 * bytes carry no type marks, so reads must follow the order of the writes. A failed Take leaves
 * the read position where it was.
 */
#include "game/art/BundleBytes.h"

#include <cstring>

void BundleBytes::PutU32(uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void BundleBytes::PutString(const std::string& text) {
  PutU32(static_cast<uint32_t>(text.size()));
  PutBytes(text.data(), text.size());
}

void BundleBytes::PutBytes(const void* data, size_t size) {
  const auto* p = static_cast<const uint8_t*>(data);
  bytes_.insert(bytes_.end(), p, p + size);
}

bool BundleBytes::TakeU32(uint32_t& value) {
  // The position never passes the end, so this subtraction can't wrap round.
  if (bytes_.size() - at_ < 4) return false;
  value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(bytes_[at_ + static_cast<size_t>(i)]) << (8 * i);
  at_ += 4;
  return true;
}

bool BundleBytes::TakeString(std::string& text, size_t maxLength) {
  const size_t start = at_;
  uint32_t length = 0;
  if (!TakeU32(length) || length > maxLength || bytes_.size() - at_ < length) {
    // TakeU32 may already have moved past the length, so the position is put back.
    at_ = start;
    return false;
  }
  text.assign(reinterpret_cast<const char*>(bytes_.data() + at_), length);
  at_ += length;
  return true;
}

bool BundleBytes::TakeBytes(void* data, size_t size) {
  if (bytes_.size() - at_ < size) return false;
  // memcpy must not get a null pointer, even for zero bytes.
  if (size > 0) std::memcpy(data, bytes_.data() + at_, size);
  at_ += size;
  return true;
}
