// The browser build encodes no video itself (FFmpeg is not part of it). Its one clip, the game's
// promotional clip, is made from the same frames at build time in a format browsers play
// (web/tools/MakePromoClip.cpp) and packed into the page's data: Finish puts that copy where the
// encoder was asked to write. The frames handed over are the ones that copy was made from.
#include "engine/video/VideoEncoder.h"

#include <filesystem>

namespace engine {

namespace {
constexpr const char* kBuiltClip = "/game/video/bellstrike-promo.mp4";
}

struct VideoEncoder::State {
  std::string path;
  int frames = 0;
  bool open = false;
  std::string error;
};

VideoEncoder::VideoEncoder() : state_(std::make_unique<State>()) {}
VideoEncoder::~VideoEncoder() = default;

bool VideoEncoder::Open(const std::string& path, int width, int height, int framesPerSecond) {
  state_ = std::make_unique<State>();
  if (width <= 0 || height <= 0 || width % 2 || height % 2 || framesPerSecond <= 0) {
    state_->error = "the video size must be even and positive";
    return false;
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(kBuiltClip, ec)) {
    state_->error = std::string("the browser build has no prepared clip at ") + kBuiltClip;
    return false;
  }
  state_->path = path;
  state_->open = true;
  return true;
}

bool VideoEncoder::AddFrame(const uint8_t*) {
  if (!state_->open) return false;
  ++state_->frames;
  return true;
}

bool VideoEncoder::Finish() {
  State& s = *state_;
  if (!s.open || s.frames == 0) {
    s.error = "the encoder is not open or has no frames";
    return false;
  }
  s.open = false;
  std::error_code ec;
  std::filesystem::copy_file(kBuiltClip, s.path, std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) s.error = "cannot write " + s.path + ": " + ec.message();
  return !ec;
}

const std::string& VideoEncoder::error() const { return state_->error; }

}  // namespace engine
