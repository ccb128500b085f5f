#include "engine/video/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>

#include "engine/render/RenderTexture.h"

namespace engine {

namespace {

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// The file's bytes as FFmpeg's input: read and seek over memory.
struct MemoryInput {
  std::shared_ptr<const std::vector<uint8_t>> bytes;
  int64_t position = 0;

  static int Read(void* opaque, uint8_t* out, int size) {
    auto* in = static_cast<MemoryInput*>(opaque);
    const int64_t left = static_cast<int64_t>(in->bytes->size()) - in->position;
    if (left <= 0) return AVERROR_EOF;
    const int n = static_cast<int>(std::min<int64_t>(left, size));
    std::memcpy(out, in->bytes->data() + in->position, static_cast<size_t>(n));
    in->position += n;
    return n;
  }

  static int64_t Seek(void* opaque, int64_t offset, int whence) {
    auto* in = static_cast<MemoryInput*>(opaque);
    const int64_t size = static_cast<int64_t>(in->bytes->size());
    if (whence & AVSEEK_SIZE) return size;
    int64_t to = offset;
    switch (whence & ~AVSEEK_FORCE) {
      case SEEK_CUR:
        to = in->position + offset;
        break;
      case SEEK_END:
        to = size + offset;
        break;
      default:
        break;
    }
    if (to < 0 || to > size) return -1;
    in->position = to;
    return to;
  }
};

}  // namespace

struct VideoDecoder::State {
  MemoryInput input;
  AVIOContext* io = nullptr;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  SwsContext* scaler = nullptr;
  int stream = -1;
  double timeBase = 0;
  double frameTime = 0;
  bool haveFrame = false;
  bool flushing = false;
  std::string error;

  ~State() {
    sws_freeContext(scaler);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    if (io) av_freep(&io->buffer);
    avio_context_free(&io);
  }
};

VideoDecoder::VideoDecoder() : state_(std::make_unique<State>()) {}
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::Open(std::shared_ptr<const std::vector<uint8_t>> bytes, std::string& error) {
  state_ = std::make_unique<State>();
  State& s = *state_;
  auto fail = [&](const std::string& message) {
    error = s.error = message;
    return false;
  };
  if (!bytes || bytes->empty()) return fail("the video file is empty");
  s.input.bytes = std::move(bytes);

  constexpr int kBufferSize = 1 << 16;
  auto* buffer = static_cast<uint8_t*>(av_malloc(kBufferSize));
  s.io =
      avio_alloc_context(buffer, kBufferSize, 0, &s.input, &MemoryInput::Read, nullptr, &MemoryInput::Seek);
  s.format = avformat_alloc_context();
  if (!s.io || !s.format) return fail("out of memory");
  s.format->pb = s.io;
  s.format->flags |= AVFMT_FLAG_CUSTOM_IO;
  if (int r = avformat_open_input(&s.format, nullptr, nullptr, nullptr); r < 0) {
    s.format = nullptr;  // freed by the failed open
    return fail("not a video file: " + AvError(r));
  }
  if (int r = avformat_find_stream_info(s.format, nullptr); r < 0)
    return fail("unreadable video: " + AvError(r));
  const AVCodec* codec = nullptr;
  s.stream = av_find_best_stream(s.format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (s.stream < 0 || !codec) return fail("no video stream that can be decoded");
  for (unsigned i = 0; i < s.format->nb_streams; ++i)
    if (static_cast<int>(i) != s.stream) s.format->streams[i]->discard = AVDISCARD_ALL;  // silent: no sound

  AVStream* stream = s.format->streams[s.stream];
  s.codec = avcodec_alloc_context3(codec);
  if (!s.codec || avcodec_parameters_to_context(s.codec, stream->codecpar) < 0)
    return fail("bad codec parameters");
  s.codec->thread_count = 1;
  if (int r = avcodec_open2(s.codec, codec, nullptr); r < 0)
    return fail("cannot open the decoder: " + AvError(r));
  if (s.codec->width <= 0 || s.codec->height <= 0) return fail("the video has no size");
  s.timeBase = av_q2d(stream->time_base);
  s.frame = av_frame_alloc();
  s.packet = av_packet_alloc();
  if (!s.frame || !s.packet) return fail("out of memory");
  return true;
}

bool VideoDecoder::DecodeNext() {
  State& s = *state_;
  if (!s.codec) return false;
  while (true) {
    int r = avcodec_receive_frame(s.codec, s.frame);
    if (r == 0) {
      int64_t pts = s.frame->best_effort_timestamp;
      s.frameTime = pts == AV_NOPTS_VALUE ? s.frameTime : static_cast<double>(pts) * s.timeBase;
      s.haveFrame = true;
      return true;
    }
    if (r == AVERROR_EOF) return false;
    if (r != AVERROR(EAGAIN)) {
      s.error = "decoding failed: " + AvError(r);
      return false;
    }
    if (s.flushing) return false;
    r = av_read_frame(s.format, s.packet);
    if (r < 0) {
      s.flushing = true;
      avcodec_send_packet(s.codec, nullptr);  // drain the frames the decoder still holds
      continue;
    }
    if (s.packet->stream_index == s.stream) avcodec_send_packet(s.codec, s.packet);
    av_packet_unref(s.packet);
  }
}

double VideoDecoder::frameTime() const { return state_->frameTime; }

bool VideoDecoder::Rewind() {
  State& s = *state_;
  if (!s.codec) return false;
  if (av_seek_frame(s.format, s.stream, 0, AVSEEK_FLAG_BACKWARD) < 0) {
    s.error = "cannot go back to the first frame";
    return false;
  }
  avcodec_flush_buffers(s.codec);
  s.flushing = false;
  s.frameTime = 0;
  return true;
}

void VideoDecoder::CopyFrameTo(RenderTexture& target) {
  if (state_->haveFrame) CopyFrameTo(*state_->frame, target);
}

std::shared_ptr<const AVFrame> VideoDecoder::HoldFrame() const {
  if (!state_->haveFrame) return nullptr;
  AVFrame* held = av_frame_clone(state_->frame);
  if (!held) return nullptr;
  return std::shared_ptr<const AVFrame>(held, [](const AVFrame* f) {
    AVFrame* owned = const_cast<AVFrame*>(f);
    av_frame_free(&owned);
  });
}

void VideoDecoder::CopyFrameTo(const AVFrame& frame, RenderTexture& target) {
  State& s = *state_;
  if (frame.format < 0 || frame.width <= 0 || frame.height <= 0) return;
  s.scaler = sws_getCachedContext(s.scaler, frame.width, frame.height, static_cast<AVPixelFormat>(frame.format),
                                  target.width, target.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr,
                                  nullptr);
  if (!s.scaler) return;
  uint8_t* planes[4] = {target.rgba.data(), nullptr, nullptr, nullptr};
  int strides[4] = {target.width * 4, 0, 0, 0};
  sws_scale(s.scaler, frame.data, frame.linesize, 0, frame.height, planes, strides);
  target.MarkWritten();
}

int VideoDecoder::width() const { return state_->codec ? state_->codec->width : 0; }
int VideoDecoder::height() const { return state_->codec ? state_->codec->height : 0; }

double VideoDecoder::duration() const {
  const State& s = *state_;
  if (!s.format || s.format->duration == AV_NOPTS_VALUE || s.format->duration <= 0) return 0;
  return static_cast<double>(s.format->duration) / AV_TIME_BASE;
}

const std::string& VideoDecoder::error() const { return state_->error; }

}  // namespace engine
