/*
 * Turns RGBA pictures into an MPEG-4 stream in an mp4 container. Open builds the muxer, codec,
 * reusable frame and colour converter; AddFrame converts a picture to YUV 4:2:0 and stamps it with
 * the next tick; Finish drains the codec and closes the file. Both hand over to State::Encode,
 * which moves finished packets from codec to muxer. The calls must come in that order, and State's
 * destructor releases whatever a failed or abandoned run leaves behind.
 */
#include "engine/video/VideoEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace engine {

namespace {

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

}  // namespace

struct VideoEncoder::State {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVStream* stream = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  SwsContext* converter = nullptr;
  int width = 0, height = 0;
  // Counted in codec ticks of one frame each: at 30 frames per second, tick 45 is 1.5 seconds.
  int64_t nextPts = 0;
  bool headerWritten = false;
  bool finished = false;
  std::string error;

  bool Fail(const std::string& message) {
    error = message;
    return false;
  }

  // Sends one frame (or, with null, the end) and writes every packet the encoder gives back.
  bool Encode(AVFrame* input) {
    // A null frame switches the codec to draining, after which it accepts no more input.
    if (int r = avcodec_send_frame(codec, input); r < 0) return Fail("encoding failed: " + AvError(r));
    while (true) {
      int r = avcodec_receive_packet(codec, packet);
      // Both are normal ends of the loop: EAGAIN means the codec wants another frame first, EOF
      // that draining is complete.
      if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
      if (r < 0) return Fail("encoding failed: " + AvError(r));
      // Each frame lasts one tick; without it the file's edit list ends before the last frame.
      if (packet->duration <= 0) packet->duration = 1;
      // The muxer may choose its own time base when the header is written, so codec ticks must be
      // converted: from 1/30 to 1/15360, one tick becomes 512.
      av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      // This call takes over the packet's data and leaves the packet blank, so the same one can be
      // filled again.
      r = av_interleaved_write_frame(format, packet);
      if (r < 0) return Fail("cannot write the video: " + AvError(r));
    }
  }

  ~State() {
    // A trailer is valid only after a header and only once; it needs the output still open, so it
    // comes before the releases below.
    if (format && headerWritten && !finished) av_write_trailer(format);
    sws_freeContext(converter);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    // Freeing the format context does not close a file opened with avio_open.
    if (format && format->pb) avio_closep(&format->pb);
    avformat_free_context(format);
  }
};

VideoEncoder::VideoEncoder() : state_(std::make_unique<State>()) {}
VideoEncoder::~VideoEncoder() = default;

bool VideoEncoder::Open(const std::string& path, int width, int height, int framesPerSecond) {
  state_ = std::make_unique<State>();
  State& s = *state_;
  // 4:2:0 stores colour at half the width and height, hence the even sizes.
  if (width <= 0 || height <= 0 || width % 2 || height % 2 || framesPerSecond <= 0)
    return s.Fail("the video size must be even and positive");
  s.width = width;
  s.height = height;
  if (int r = avformat_alloc_output_context2(&s.format, nullptr, "mp4", path.c_str()); r < 0 || !s.format)
    return s.Fail("no mp4 writer: " + AvError(r));
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  if (!codec) return s.Fail("no mpeg4 encoder");
  s.stream = avformat_new_stream(s.format, nullptr);
  s.codec = avcodec_alloc_context3(codec);
  if (!s.stream || !s.codec) return s.Fail("out of memory");
  s.codec->width = width;
  s.codec->height = height;
  s.codec->time_base = AVRational{1, framesPerSecond};
  s.codec->framerate = AVRational{framesPerSecond, 1};
  s.codec->pix_fmt = AV_PIX_FMT_YUV420P;
  s.codec->gop_size = framesPerSecond;
  s.codec->bit_rate = 1200000;
  s.codec->thread_count = 1;
  // The codec reads this flag while opening, so it must be set before avcodec_open2.
  if (s.format->oformat->flags & AVFMT_GLOBALHEADER) s.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (int r = avcodec_open2(s.codec, codec, nullptr); r < 0)
    return s.Fail("cannot open the encoder: " + AvError(r));
  // Copied after opening, because the codec's global header data exists only then.
  avcodec_parameters_from_context(s.stream->codecpar, s.codec);
  s.stream->time_base = s.codec->time_base;
  if (int r = avio_open(&s.format->pb, path.c_str(), AVIO_FLAG_WRITE); r < 0)
    return s.Fail("cannot create " + path + ": " + AvError(r));
  if (int r = avformat_write_header(s.format, nullptr); r < 0)
    return s.Fail("cannot write the header: " + AvError(r));
  s.headerWritten = true;
  s.frame = av_frame_alloc();
  s.packet = av_packet_alloc();
  if (!s.frame || !s.packet) return s.Fail("out of memory");
  s.frame->format = s.codec->pix_fmt;
  s.frame->width = width;
  s.frame->height = height;
  if (av_frame_get_buffer(s.frame, 0) < 0) return s.Fail("out of memory");
  s.converter = sws_getContext(width, height, AV_PIX_FMT_RGBA, width, height, AV_PIX_FMT_YUV420P,
                               SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!s.converter) return s.Fail("no colour converter");
  return true;
}

bool VideoEncoder::AddFrame(const uint8_t* rgba) {
  State& s = *state_;
  // The converter is the last thing Open creates, so a non-null one proves that every earlier step
  // succeeded.
  if (!s.converter || s.finished) return s.Fail("the encoder is not open");
  // The codec may still hold a reference to the previous picture's buffer; this gives the frame a
  // private one before it is overwritten.
  if (av_frame_make_writable(s.frame) < 0) return s.Fail("out of memory");
  const uint8_t* planes[4] = {rgba, nullptr, nullptr, nullptr};
  const int strides[4] = {s.width * 4, 0, 0, 0};
  sws_scale(s.converter, planes, strides, 0, s.height, s.frame->data, s.frame->linesize);
  s.frame->pts = s.nextPts++;
  return s.Encode(s.frame);
}

bool VideoEncoder::Finish() {
  State& s = *state_;
  if (!s.converter || s.finished) return s.Fail("the encoder is not open");
  if (!s.Encode(nullptr)) return false;
  // Set before the trailer is written, so that a failure there does not make the destructor write
  // it a second time.
  s.finished = true;
  if (int r = av_write_trailer(s.format); r < 0) return s.Fail("cannot finish the video: " + AvError(r));
  // Closing flushes buffered bytes, so a late write error can surface here; the pointer is nulled,
  // and the destructor then skips it.
  if (int r = avio_closep(&s.format->pb); r < 0) return s.Fail("cannot close the video: " + AvError(r));
  return true;
}

const std::string& VideoEncoder::error() const { return state_->error; }

}  // namespace engine
