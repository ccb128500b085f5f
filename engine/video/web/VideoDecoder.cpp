// The browser build decodes no video itself (FFmpeg is not part of it): its VideoPlayer plays clips
// through the page's <video> element (web/VideoPlayer.cpp). This decoder is there for the interface
// only and refuses every clip with a clear reason.
#include "engine/video/VideoDecoder.h"

namespace engine {

struct VideoDecoder::State {
  std::string error = "the browser build decodes video only through the page's <video> element";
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
