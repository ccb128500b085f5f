// libFuzzer entry point for the video opener (see fuzz/FuzzTargets.h); built by the
// `fuzz` preset and run by scripts/fuzz.
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzz::VideoDecoderInput(data, size); }
