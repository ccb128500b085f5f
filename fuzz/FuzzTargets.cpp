/*
 * Feeds one fuzz input to each of three parsers and checks what comes back against the promises in
 * the header. Text turns raw bytes into a string for the two text readers, the video decoder gets
 * a byte vector, and Require ends the process when a promise fails. An input that is merely
 * refused is a normal result.
 */
#include "fuzz/FuzzTargets.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/video/VideoDecoder.h"
#include "game/ads/house/ConfigReader.h"
#include "game/levelfile/LevelLoader.h"

namespace fuzz {

namespace {

// The explicit size keeps zero bytes inside the text instead of ending it there.
std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

void Require(bool promise) {
  // Unlike assert, abort also works in builds that define NDEBUG, and libFuzzer reports it as a
  // crash.
  if (!promise) std::abort();
}

}  // namespace

int LevelLoaderInput(const uint8_t* data, size_t size) {
  const LevelLoader::Result result = LevelLoader::LoadText(Text(data, size), "7.json");
  Require(result.Ok() != LevelProblem::AnyError(result.problems));
  for (const LevelProblem& problem : result.problems) Require(problem.file == "7.json" && !problem.problem.empty());
  return 0;
}

int ConfigReaderInput(const uint8_t* data, size_t size) {
  std::string error;
  auto doc = Orlek::ConfigReader::GetConfig(Text(data, size), error);
  // Null with a message or a document with no message passes; a document with a message gives
  // false != false and aborts.
  Require((doc == nullptr) != error.empty());
  Require(error.find('\n') == std::string::npos);
  if (doc) {
    (void)doc->GetImpressionLink();
    (void)doc->GetTrackingLink("start");
    (void)doc->GetVideoClickURL();
    (void)doc->IsUsable();
  }
  // GetConfig stores each accepted document here; dropping it keeps one input's result from
  // lasting into the next.
  Orlek::ConfigReader::lastConfig = nullptr;
  return 0;
}

int VideoDecoderInput(const uint8_t* data, size_t size) {
  auto bytes = std::make_shared<const std::vector<uint8_t>>(data, data + size);
  engine::VideoDecoder decoder;
  std::string error;
  if (!decoder.Open(bytes, error)) {
    Require(!error.empty() && error.find('\n') == std::string::npos);
    return 0;
  }
  for (int pass = 0; pass < 2; ++pass) {
    // Thirty frames per pass bound the time one input can take; the second pass checks that
    // decoding still works after Rewind.
    for (int frame = 0; frame < 30 && decoder.DecodeNext(); ++frame)
      Require(decoder.width() > 0 && decoder.width() <= 1920 && decoder.height() > 0 && decoder.height() <= 1920);
    if (!decoder.Rewind()) break;
  }
  return 0;
}

}  // namespace fuzz
