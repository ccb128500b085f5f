// Every seed file of the fuzz corpus goes through the same entry point its harness uses, in the
// normal test run: a harness that no longer builds or a seed that now crashes fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzTargets.h"

namespace {

namespace fs = std::filesystem;

struct Harness {
  const char* folder;
  int (*input)(const uint8_t*, size_t);
};

class CorpusReplay : public ::testing::TestWithParam<Harness> {};

TEST_P(CorpusReplay, EverySeedRunsThroughTheHarness) {
  const fs::path folder = fs::path(BELLSTRIKE_FUZZ_CORPUS) / GetParam().folder;
  std::vector<fs::path> seeds;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file()) seeds.push_back(entry.path());
  ASSERT_GE(seeds.size(), 5u) << folder;
  for (const fs::path& seed : seeds) {
    SCOPED_TRACE(seed.string());
    std::ifstream in(seed, std::ios::binary);
    const std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(GetParam().input(bytes.data(), bytes.size()), 0);
  }
  // The empty input, which every fuzzer tries first.
  EXPECT_EQ(GetParam().input(nullptr, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Harnesses, CorpusReplay,
                         ::testing::Values(Harness{"level", &fuzz::LevelLoaderInput},
                                           Harness{"document", &fuzz::ConfigReaderInput},
                                           Harness{"video", &fuzz::VideoDecoderInput}),
                         [](const auto& info) { return std::string(info.param.folder); });

}  // namespace
