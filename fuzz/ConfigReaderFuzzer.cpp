// libFuzzer entry point for the house-ad document reader (see fuzz/FuzzTargets.h); built by the
// `fuzz` preset and run by scripts/fuzz.
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzz::ConfigReaderInput(data, size); }
