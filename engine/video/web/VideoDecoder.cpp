// The browser build decodes no video itself: FFmpeg is not part of it, so every clip is refused
// with a clear reason and the house ads that would play one fall back as they do for any clip that
// cannot be played.
#include "engine/video/VideoDecoder.h"

namespace engine {

struct VideoDecoder::State {
  std::string error = "video is not played in the browser build";
};

VideoDecoder::VideoDecoder() : state_(std::make_unique<State>()) {}
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::Open(std::shared_ptr<const std::vector<uint8_t>>, std::string& error, const VideoDecoderLimits&) {
  error = state_->error;
  return false;
}

bool VideoDecoder::DecodeNext() { return false; }
double VideoDecoder::frameTime() const { return 0; }
bool VideoDecoder::Rewind() { return false; }
void VideoDecoder::CopyFrameTo(RenderTexture&) {}
std::shared_ptr<const AVFrame> VideoDecoder::HoldFrame() const { return nullptr; }
void VideoDecoder::CopyFrameTo(const AVFrame&, RenderTexture&) {}
int VideoDecoder::width() const { return 0; }
int VideoDecoder::height() const { return 0; }
double VideoDecoder::duration() const { return 0; }
const std::string& VideoDecoder::error() const { return state_->error; }

}  // namespace engine
