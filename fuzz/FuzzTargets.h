#pragma once
// What each fuzz harness does with one input, shared by the libFuzzer programs and by the test that
// replays every seed file in the normal test run (so a harness that rots fails there too). Each
// aborts when an input breaks a promise of the code under test; otherwise it returns 0.
#include <cstddef>
#include <cstdint>

namespace fuzz {

// The level loader: either a level or at least one problem, each naming the file.
int LevelLoaderInput(const uint8_t* data, size_t size);
// The house-ad document reader: either a document or an error, never both, never neither.
int ConfigReaderInput(const uint8_t* data, size_t size);
// The video opener: opens or refuses with a message; an opened video decodes, rewinds and decodes.
int VideoDecoderInput(const uint8_t* data, size_t size);

}  // namespace fuzz
