// libFuzzer entry point for the house-ad document reader. It is compiled into the test program too
// (where nothing calls it); to fuzz, build it on its own with clang from the tree's root:
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I. -o config-fuzzer
//           tests/game/ads/house/ConfigReaderFuzzer.cpp game/ads/house/ConfigReader.cpp
//           game/ads/house/InLine.cpp game/ads/house/VideoAdServingTemplate.cpp -lpugixml
//   ./config-fuzzer -max_len=65536 -max_total_time=300
// Each input must either read or fail with a message, and a read document must answer its queries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/ads/house/ConfigReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto doc = Orlek::ConfigReader::GetConfig(std::string(reinterpret_cast<const char*>(data), size), error);
  if ((doc == nullptr) == error.empty()) std::abort();
  if (doc) {
    (void)doc->GetImpressionLink();
    (void)doc->GetTrackingLink("start");
    (void)doc->GetVideoClickURL();
    (void)doc->IsUsable();
  }
  return 0;
}
