/*
 * Decodes the video stream of an MP4 held in memory, one frame at a time, with FFmpeg. Open checks
 * the bytes, builds the demuxer and decoder over them and picks one stream; DecodeNext then feeds
 * packets to the decoder until a picture comes out, and CopyFrameTo scales that picture into an
 * RGBA texture. All of it shares one State, whose input serves FFmpeg's reads and carries the time
 * budget that Open, DecodeNext and Rewind each restart. A broken size or time rule while decoding
 * ends decoding until the next Open.
 */
#include "engine/video/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <mutex>

#include "engine/render/RenderTexture.h"

namespace engine {

namespace {

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

std::string Milliseconds(double ms) {
  char text[32];
  // %g drops trailing zeros: 40 gives "40 ms" and 2.5 gives "2.5 ms".
  std::snprintf(text, sizeof text, "%g ms", ms);
  return text;
}

// Processor time this thread has spent, in milliseconds.
double ThreadMilliseconds() {
  // Time spent waiting or preempted does not count, so a busy machine does not use up a budget.
  // Readings compare only within one thread. For example, 2 s and 500,000,000 ns give 2500.
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// A time budget for one step (opening, one frame); once spent it stays spent until started again.
struct Budget {
  double limitMs = 0;
  double startMs = 0;
  bool spent = false;

  void Start(double ms) {
    limitMs = ms;
    startMs = ThreadMilliseconds();
    spent = false;
  }
  // Looks at the clock and latches the result; the plain `spent` field tells whether an earlier
  // look already found the time used up. A limit of 0 is spent at the first look.
  bool Spent() {
    if (!spent && ThreadMilliseconds() - startMs >= limitMs) spent = true;
    return spent;
  }
};

// The file's bytes as FFmpeg's input: read and seek over memory, and no more reading once the
// budget of the current step is spent.
struct MemoryInput {
  std::shared_ptr<const std::vector<uint8_t>> bytes;
  int64_t position = 0;
  Budget budget;

  static int Read(void* opaque, uint8_t* out, int size) {
    auto* in = static_cast<MemoryInput*>(opaque);
    if (in->budget.Spent()) return AVERROR_EXIT;
    const int64_t left = static_cast<int64_t>(in->bytes->size()) - in->position;
    // FFmpeg expects the end to be reported as AVERROR_EOF, not as a read of 0 bytes.
    if (left <= 0) return AVERROR_EOF;
    // The minimum is taken in 64 bits before narrowing to int. With 50 bytes left and 64 asked
    // for, 50 are copied.
    const int n = static_cast<int>(std::min<int64_t>(left, size));
    std::memcpy(out, in->bytes->data() + in->position, static_cast<size_t>(n));
    in->position += n;
    return n;
  }

  static int64_t Seek(void* opaque, int64_t offset, int whence) {
    auto* in = static_cast<MemoryInput*>(opaque);
    const int64_t size = static_cast<int64_t>(in->bytes->size());
    // With this flag FFmpeg asks for the length only, so the position stays put.
    if (whence & AVSEEK_SIZE) return size;
    int64_t to = offset;
    // AVSEEK_FORCE is a flag mixed into whence and has to be masked off; SEEK_SET takes the
    // default branch with `to` already equal to the offset.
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
    // The end itself is a valid position, where the next read reports the end of the file. In 1000
    // bytes, SEEK_END with -8 goes to 992, while +1 gives 1001 and is refused with the position
    // unchanged.
    if (to < 0 || to > size) return -1;
    in->position = to;
    return to;
  }

  // FFmpeg polls this during blocking work; a non-zero answer makes it give up.
  static int Interrupted(void* opaque) { return static_cast<MemoryInput*>(opaque)->budget.Spent() ? 1 : 0; }
};

// A file may name other files or URLs (data references, playlists, manifests): none is ever opened.
int RefuseNestedOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
  return AVERROR(EPERM);
}

// Every MP4 and QuickTime file starts with a box: its size, then one of these types.
bool StartsLikeMp4(const std::vector<uint8_t>& bytes) {
  // Four bytes of size and four of type are the least the comparison below reads.
  if (bytes.size() < 8) return false;
  static constexpr const char* kFirstBoxes[] = {"ftyp", "moov", "mdat", "free", "skip", "wide", "pnot", "uuid"};
  for (const char* type : kFirstBoxes)
    if (std::memcmp(bytes.data() + 4, type, 4) == 0) return true;
  return false;
}

// The codecs house-ad videos are made with: our own promo encoder writes MPEG-4 Part 2, the rest H.264.
constexpr AVCodecID kAllowedCodecs[] = {AV_CODEC_ID_MPEG4, AV_CODEC_ID_H264};
// Must name the same codecs as kAllowedCodecs: that list is checked in Open, this one is handed to
// FFmpeg and shown in the message.
constexpr const char* kAllowedCodecNames = "mpeg4,h264";

// No single allocation the demuxer or a decoder makes may be larger than this; a frame at the size
// cap needs about 15 MB.
constexpr size_t kMaxAllocationBytes = 64u << 20;

}  // namespace

// Owns every FFmpeg object of one opened file. FFmpeg keeps the address of `input`, so a State
// must stay where it was allocated while `io` and `format` exist.
struct VideoDecoder::State {
  MemoryInput input;
  VideoDecoderLimits limits;
  AVIOContext* io = nullptr;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  SwsContext* scaler = nullptr;
  int stream = -1;
  double timeBase = 0;
  double frameTime = 0;
  double duration = 0;
  // Rewind leaves this set, so the last picture can still be copied until the next decode.
  bool haveFrame = false;
  // The decoder has been told that no more packets follow; Rewind clears it.
  bool flushing = false;
  bool broken = false;  // a frame broke a rule: nothing more is decoded
  std::string error;

  bool TooLarge(int width, int height) const {
    // The product is taken in 64 bits: 65536 by 65536 is 4,294,967,296, which a 32-bit int cannot
    // hold.
    return width > limits.maxWidth || height > limits.maxHeight ||
           int64_t{width} * int64_t{height} > limits.maxPixels;
  }
  std::string TooLargeMessage(int width, int height) const {
    return "frame too large: " + std::to_string(width) + "x" + std::to_string(height) + " (at most " +
           std::to_string(limits.maxWidth) + "x" + std::to_string(limits.maxHeight) + ")";
  }
  // Returns false so that DecodeNext can record the failure and leave in one statement.
  bool Break(const std::string& message) {
    error = message;
    broken = true;
    return false;
  }

  // The free functions accept null, so a State left half built by a failed Open is released here
  // too. The format goes before `io`, which it reads through.
  ~State() {
    sws_freeContext(scaler);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    // FFmpeg may have replaced the buffer given to it in Open, so the one freed is whichever the
    // context holds now.
    if (io) av_freep(&io->buffer);
    avio_context_free(&io);
  }
};

// A State exists from the start, so the accessors work before Open and report zeros and an empty
// error.
VideoDecoder::VideoDecoder() : state_(std::make_unique<State>()) {}
// Defined here because destroying the unique_ptr needs the complete State type.
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::Open(std::shared_ptr<const std::vector<uint8_t>> bytes, std::string& error,
                        const VideoDecoderLimits& limits) {
  static std::once_flag allocationCap;
  // Both settings apply to the whole process, including other users of FFmpeg in it, and are made
  // once.
  std::call_once(allocationCap, [] {
    av_max_alloc(kMaxAllocationBytes);
    // Our own messages say what was wrong with a file, on one line; FFmpeg's would add more.
    av_log_set_level(AV_LOG_QUIET);
  });
  // Replacing the State releases the file opened before, along with its error and frame.
  state_ = std::make_unique<State>();
  State& s = *state_;
  s.limits = limits;
  auto fail = [&](const std::string& message) {
    error = s.error = message;
    return false;
  };
  if (!bytes || bytes->empty()) return fail("the video file is empty");
  if (!StartsLikeMp4(*bytes)) return fail("not an MP4 file");
  s.input.bytes = std::move(bytes);
  // Started before FFmpeg gets the input, because Read refuses to deliver once the budget is
  // spent.
  s.input.budget.Start(limits.openBudgetMs);
  auto overBudget = [&] { return fail("opening the video took longer than " + Milliseconds(limits.openBudgetMs)); };

  constexpr int kBufferSize = 1 << 16;
  auto* buffer = static_cast<uint8_t*>(av_malloc(kBufferSize));
  s.io =
      avio_alloc_context(buffer, kBufferSize, 0, &s.input, &MemoryInput::Read, nullptr, &MemoryInput::Seek);
  // The context takes over the buffer only if it was created; otherwise it is still ours to free.
  if (!s.io) av_free(buffer);
  s.format = avformat_alloc_context();
  if (!s.io || !s.format) return fail("out of memory");
  s.format->pb = s.io;
  // Tells FFmpeg that `pb` belongs to the caller, so closing the format leaves it for ~State to
  // free.
  s.format->flags |= AVFMT_FLAG_CUSTOM_IO;
  s.format->io_open = &RefuseNestedOpen;
  s.format->interrupt_callback = {&MemoryInput::Interrupted, &s.input};
  // Passing the format explicitly keeps FFmpeg from probing the bytes for another container.
  const AVInputFormat* mp4 = av_find_input_format("mov");
  if (!mp4) return fail("this FFmpeg has no MP4 reader");
  AVDictionary* options = nullptr;
  av_dict_set(&options, "format_whitelist", "mov,mp4,m4a,3gp,3g2,mj2", 0);
  av_dict_set(&options, "protocol_whitelist", "none", 0);
  av_dict_set(&options, "codec_whitelist", kAllowedCodecNames, 0);
  av_dict_set(&options, "max_streams", "16", 0);
  av_dict_set(&options, "enable_drefs", "0", 0);
  av_dict_set(&options, "use_absolute_path", "0", 0);
  const int opened = avformat_open_input(&s.format, nullptr, mp4, &options);
  // The open leaves the options it did not use in the dictionary, so it is freed on success and
  // failure alike.
  av_dict_free(&options);
  if (opened < 0) {
    s.format = nullptr;  // freed by the failed open
    // Reads the latched flag, not the clock: if a check had already found the time used up, that
    // is the reason to report.
    if (s.input.budget.spent) return overBudget();
    return fail("not an MP4 file (" + AvError(opened) + ")");
  }
  // The open can succeed and still have used up its time.
  if (s.input.budget.Spent()) return overBudget();

  // The container's header says all that is needed; the streams are not probed by decoding them.
  for (unsigned i = 0; i < s.format->nb_streams; ++i) {
    const AVStream* st = s.format->streams[i];
    // The first video stream wins; an attached picture is cover art that FFmpeg also lists as
    // video.
    if (s.stream < 0 && st->codecpar->codec_type == AVMEDIA_TYPE_VIDEO &&
        !(st->disposition & AV_DISPOSITION_ATTACHED_PIC))
      s.stream = static_cast<int>(i);
  }
  if (s.stream < 0) return fail("the MP4 file holds no video");
  for (unsigned i = 0; i < s.format->nb_streams; ++i)
    if (static_cast<int>(i) != s.stream) s.format->streams[i]->discard = AVDISCARD_ALL;  // silent: no sound

  AVStream* stream = s.format->streams[s.stream];
  const AVCodecParameters& params = *stream->codecpar;
  if (std::find(std::begin(kAllowedCodecs), std::end(kAllowedCodecs), params.codec_id) == std::end(kAllowedCodecs))
    return fail(std::string("the video codec ") + avcodec_get_name(params.codec_id) +
                " is not one house ads use (" + kAllowedCodecNames + ")");
  // MPEG-4 streams may leave the size to their first picture; each decoded frame is checked too.
  if (params.width < 0 || params.height < 0) return fail("the video has no size");
  if (s.TooLarge(params.width, params.height)) return fail(s.TooLargeMessage(params.width, params.height));
  const AVCodec* codec = avcodec_find_decoder(params.codec_id);
  if (!codec) return fail(std::string("no decoder for ") + avcodec_get_name(params.codec_id));
  s.codec = avcodec_alloc_context3(codec);
  if (!s.codec || avcodec_parameters_to_context(s.codec, &params) < 0) return fail("bad codec parameters");
  // With one thread the decoding runs on the caller's thread, the one whose processor time the
  // budget measures.
  s.codec->thread_count = 1;
  // Makes the decoder itself refuse larger pictures, before DecodeNext has a frame to check.
  s.codec->max_pixels = limits.maxPixels;
  options = nullptr;
  av_dict_set(&options, "codec_whitelist", kAllowedCodecNames, 0);
  const int decoderOpened = avcodec_open2(s.codec, codec, &options);
  av_dict_free(&options);
  if (decoderOpened < 0) return fail("cannot open the decoder: " + AvError(decoderOpened));
  if (s.input.budget.Spent()) return overBudget();
  s.timeBase = av_q2d(stream->time_base);
  // The container's duration counts in AV_TIME_BASE units, so 2,500,000 is 2.5 s; the stream's
  // counts in its own ticks, so 38,400 ticks of 1/15360 s are also 2.5 s. With neither known, it
  // stays 0.
  if (s.format->duration != AV_NOPTS_VALUE && s.format->duration > 0)
    s.duration = static_cast<double>(s.format->duration) / AV_TIME_BASE;
  else if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
    s.duration = static_cast<double>(stream->duration) * s.timeBase;
  s.frame = av_frame_alloc();
  s.packet = av_packet_alloc();
  if (!s.frame || !s.packet) return fail("out of memory");
  return true;
}

bool VideoDecoder::DecodeNext() {
  State& s = *state_;
  if (!s.codec || s.broken) return false;
  // Each call gets a fresh budget, which covers all the packets it takes to produce one frame.
  s.input.budget.Start(s.limits.frameBudgetMs);
  while (true) {
    if (s.input.budget.Spent())
      return s.Break("decoding a frame took longer than " + Milliseconds(s.limits.frameBudgetMs));
    // Asking for a frame before sending a packet empties the decoder first: one packet may yield
    // no picture yet, or leave several waiting.
    int r = avcodec_receive_frame(s.codec, s.frame);
    if (r == 0) {
      if (s.TooLarge(s.frame->width, s.frame->height))
        return s.Break(s.TooLargeMessage(s.frame->width, s.frame->height));
      int64_t pts = s.frame->best_effort_timestamp;
      // A tick count of 7680 at 1/15360 s is 0.5 s. A frame without a timestamp keeps the time of
      // the one before.
      s.frameTime = pts == AV_NOPTS_VALUE ? s.frameTime : static_cast<double>(pts) * s.timeBase;
      s.haveFrame = true;
      return true;
    }
    // The drained decoder has no more frames. This sets no error, and Rewind makes decoding
    // possible again.
    if (r == AVERROR_EOF) return false;
    if (r != AVERROR(EAGAIN)) {
      // Unlike Break, this does not set `broken`, so a later call may try again.
      s.error = "decoding failed: " + AvError(r);
      return false;
    }
    if (s.flushing) return false;
    r = av_read_frame(s.format, s.packet);
    if (r < 0) {
      // The latched flag makes the check at the top of the loop fail at once. Without this test, a
      // refused read would pass for the end of the file.
      if (s.input.budget.spent) continue;  // cut short: reported at the top
      s.flushing = true;
      avcodec_send_packet(s.codec, nullptr);  // drain the frames the decoder still holds
      continue;
    }
    if (s.packet->stream_index == s.stream) {
      // Other send errors are passed over: the packet is dropped and the loop reads the next one.
      r = avcodec_send_packet(s.codec, s.packet);
      // A picture larger than the stream's header said is refused by the size cap.
      if (r < 0 && s.TooLarge(s.codec->width, s.codec->height)) {
        av_packet_unref(s.packet);
        return s.Break(s.TooLargeMessage(s.codec->width, s.codec->height));
      }
    }
    av_packet_unref(s.packet);
  }
}

double VideoDecoder::frameTime() const { return state_->frameTime; }

bool VideoDecoder::Rewind() {
  State& s = *state_;
  if (!s.codec || s.broken) return false;
  // Seeking may read through MemoryInput, which would still refuse if the last step had spent its
  // budget.
  s.input.budget.Start(s.limits.frameBudgetMs);
  // The backward flag picks a key frame at or before time 0, from which decoding can start.
  if (av_seek_frame(s.format, s.stream, 0, AVSEEK_FLAG_BACKWARD) < 0) {
    s.error = "cannot go back to the first frame";
    return false;
  }
  // Drops pictures from the old position and ends draining; a drained decoder would otherwise go
  // on reporting the end.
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
  // The clone shares the pixel buffers by reference count, so the picture outlives the next
  // decode, and the decoder too, without a pixel copy.
  AVFrame* held = av_frame_clone(state_->frame);
  if (!held) return nullptr;
  return std::shared_ptr<const AVFrame>(held, [](const AVFrame* f) {
    // av_frame_free takes the address of a non-const pointer and clears it, hence the local copy.
    AVFrame* owned = const_cast<AVFrame*>(f);
    av_frame_free(&owned);
  });
}

void VideoDecoder::CopyFrameTo(const AVFrame& frame, RenderTexture& target) {
  State& s = *state_;
  // A decode that yields no picture leaves the frame blank, with format -1 and no size, although
  // haveFrame may still be true.
  if (frame.format < 0 || frame.width <= 0 || frame.height <= 0) return;
  // Reuses the scaler while sizes and format stay the same, and otherwise replaces it. As this
  // changes the State, calls on one decoder must not overlap.
  s.scaler = sws_getCachedContext(s.scaler, frame.width, frame.height, static_cast<AVPixelFormat>(frame.format),
                                  target.width, target.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr,
                                  nullptr);
  if (!s.scaler) return;
  uint8_t* planes[4] = {target.rgba.data(), nullptr, nullptr, nullptr};
  // RGBA is a single plane of 4 bytes a pixel: a 320 by 180 target has rows of 1280 bytes and
  // needs 230,400 in `rgba`.
  int strides[4] = {target.width * 4, 0, 0, 0};
  sws_scale(s.scaler, frame.data, frame.linesize, 0, frame.height, planes, strides);
  target.MarkWritten();
}

// Read from the decoder, so the size may change once the first picture is decoded; 0 without a
// decoder.
int VideoDecoder::width() const { return state_->codec ? state_->codec->width : 0; }
int VideoDecoder::height() const { return state_->codec ? state_->codec->height : 0; }

double VideoDecoder::duration() const { return state_->duration; }

// The reference points into the State, which the next Open replaces; copy the text to keep it.
const std::string& VideoDecoder::error() const { return state_->error; }

}  // namespace engine
