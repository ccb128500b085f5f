#pragma once
// Bodies a hostile or broken server could hand out as a "video", shared by the decoder tests, the
// served house-ad tests and the fuzz seed corpus: what each is and the line its refusal must hold.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::test {

struct HostileVideo {
  std::string name;
  std::string body;
  std::string refusal;  // part of the decoder's message
};

// `mediaBase` is the http://host:port a manifest or playlist names its segments on.
std::vector<HostileVideo> HostileVideoBodies(const std::string& mediaBase);

// A valid MP4 clip with one four-byte field of its visual sample entry replaced: the codec's tag
// (at 0) or the width and height (at 28, two big-endian 16-bit numbers). Empty when not found.
std::string PatchSampleEntry(std::string mp4, size_t offset, const std::string& bytes);
// The clip without its MPEG-4 decoder configuration (the box renamed to one every reader skips), so
// the sample entry alone says the codec and the size.
std::string WithoutDecoderConfig(std::string mp4);

}  // namespace engine::test
