// Makes the browser build's copy of the game's promotional clip: the same frames the game draws for
// its house ads (HouseAdsPromoVideo), encoded as H.264 (or VP9 when this FFmpeg has no H.264
// encoder) in an MP4, which browsers play; the game's own encoder writes MPEG-4 Part 2, which they
// do not. Run natively at build time; the page packs the result into its data.
// Usage: bellstrike_make_promo_clip OUT.mp4
#include <cstdio>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include "game/art/HouseAdsPromoVideo.h"

namespace {

int Fail(const std::string& why) {
  std::fprintf(stderr, "bellstrike_make_promo_clip: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return Fail("usage: bellstrike_make_promo_clip OUT.mp4");
  const std::string path = argv[1];
  av_log_set_level(AV_LOG_ERROR);  // the encoder's statistics are of no use in a build log
  const int w = HouseAdsPromoVideo::kWidth, h = HouseAdsPromoVideo::kHeight, fps = HouseAdsPromoVideo::kFramesPerSecond;
  const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
  if (!codec) codec = avcodec_find_encoder_by_name("libvpx-vp9");
  if (!codec) return Fail("this FFmpeg has neither an H.264 nor a VP9 encoder");
  AVFormatContext* format = nullptr;
  if (avformat_alloc_output_context2(&format, nullptr, "mp4", path.c_str()) < 0 || !format) return Fail("no mp4 writer");
  AVStream* stream = avformat_new_stream(format, nullptr);
  AVCodecContext* context = avcodec_alloc_context3(codec);
  if (!stream || !context) return Fail("out of memory");
  context->width = w;
  context->height = h;
  context->time_base = AVRational{1, fps};
  context->framerate = AVRational{fps, 1};
  context->pix_fmt = AV_PIX_FMT_YUV420P;  // what every browser decodes
  context->gop_size = fps;
  context->bit_rate = 600000;
  context->thread_count = 1;  // the same bytes on every machine
  if (format->oformat->flags & AVFMT_GLOBALHEADER) context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  AVDictionary* options = nullptr;
  if (std::string(codec->name) == "libx264") {
    // The constrained baseline profile plays on every phone that plays H.264.
    av_dict_set(&options, "profile", "baseline", 0);
    av_dict_set(&options, "preset", "medium", 0);
  }
  if (avcodec_open2(context, codec, &options) < 0) return Fail(std::string("cannot open the ") + codec->name + " encoder");
  av_dict_free(&options);
  avcodec_parameters_from_context(stream->codecpar, context);
  stream->time_base = context->time_base;
  if (avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) return Fail("cannot create " + path);
  // The index first, so the browser can start before the whole file is read.
  AVDictionary* muxing = nullptr;
  av_dict_set(&muxing, "movflags", "+faststart", 0);
  if (avformat_write_header(format, &muxing) < 0) return Fail("cannot write the header");
  av_dict_free(&muxing);

  AVFrame* frame = av_frame_alloc();
  AVPacket* packet = av_packet_alloc();
  frame->format = context->pix_fmt;
  frame->width = w;
  frame->height = h;
  if (av_frame_get_buffer(frame, 0) < 0) return Fail("out of memory");
  SwsContext* converter =
      sws_getContext(w, h, AV_PIX_FMT_RGBA, w, h, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
  auto send = [&](AVFrame* input) {
    if (avcodec_send_frame(context, input) < 0) return false;
    while (true) {
      const int r = avcodec_receive_packet(context, packet);
      if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
      if (r < 0) return false;
      if (packet->duration <= 0) packet->duration = 1;
      av_packet_rescale_ts(packet, context->time_base, stream->time_base);
      packet->stream_index = stream->index;
      if (av_interleaved_write_frame(format, packet) < 0) return false;
    }
  };
  for (int i = 0; i < HouseAdsPromoVideo::kFrameCount; ++i) {
    const std::vector<uint8_t> rgba = HouseAdsPromoVideo::Frame(i);
    if (av_frame_make_writable(frame) < 0) return Fail("out of memory");
    const uint8_t* planes[4] = {rgba.data(), nullptr, nullptr, nullptr};
    const int strides[4] = {w * 4, 0, 0, 0};
    sws_scale(converter, planes, strides, 0, h, frame->data, frame->linesize);
    frame->pts = i;
    if (!send(frame)) return Fail("encoding failed");
  }
  if (!send(nullptr) || av_write_trailer(format) < 0 || avio_closep(&format->pb) < 0) return Fail("cannot finish " + path);
  std::printf("%s: %d frames of %dx%d, %s\n", path.c_str(), HouseAdsPromoVideo::kFrameCount, w, h, codec->name);
  sws_freeContext(converter);
  av_packet_free(&packet);
  av_frame_free(&frame);
  avcodec_free_context(&context);
  avformat_free_context(format);
  return 0;
}
