// The browser build makes no video files (FFmpeg is not part of it): opening says so, and the house
// ads, which need their promotional clip, are left out there.
#include "engine/video/VideoEncoder.h"

namespace engine {

struct VideoEncoder::State {
  std::string error;
};

VideoEncoder::VideoEncoder() : state_(std::make_unique<State>()) {}
VideoEncoder::~VideoEncoder() = default;

bool VideoEncoder::Open(const std::string& path, int, int, int) {
  // Without the clip the house ads have no documents either: the browser build shows none.
  state_->error = "the browser build makes no video files, so it shows no house video ads (" + path + ")";
  return false;
}

bool VideoEncoder::AddFrame(const uint8_t*) { return false; }
bool VideoEncoder::Finish() { return false; }
const std::string& VideoEncoder::error() const { return state_->error; }

}  // namespace engine
