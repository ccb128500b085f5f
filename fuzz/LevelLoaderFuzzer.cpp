// libFuzzer entry point for the level loader (see fuzz/FuzzTargets.h); built by the
// `fuzz` preset and run by scripts/fuzz.
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzz::LevelLoaderInput(data, size); }
