#pragma once
// Decodes the video stream of an MP4 (or QuickTime) file held in memory with FFmpeg, trusting nothing
// in the file: the MP4 demuxer is forced (the bytes are never used to guess a format), they are read
// through our own input callbacks and every nested open is refused (so a file can make FFmpeg open no
// other file, URL or socket), only the codecs house ads are made with are decoded, frames are capped in
// size, and opening and each frame have a budget of processor time after which they are cut short.
// Other streams (sound, subtitles) are skipped.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct AVFrame;

namespace engine {

struct RenderTexture;

// What a video file may cost. The budgets are processor time of the calling thread, so a busy machine
// does not turn a slow moment into a refused file; the work is all in memory, so it is the whole cost.
struct VideoDecoderLimits {
  int maxWidth = 1920;
  int maxHeight = 1920;
  int64_t maxPixels = 1920 * 1920;
  double openBudgetMs = 30;
  double frameBudgetMs = 15;
};

class VideoDecoder {
 public:
  VideoDecoder();
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  // Opens the container and its first video stream. False with `error` set when the bytes are not
  // a video within `limits` ("not an MP4 file", "frame too large: ...", ...).
  bool Open(std::shared_ptr<const std::vector<uint8_t>> bytes, std::string& error,
            const VideoDecoderLimits& limits = {});
  // Decodes the next frame; false at the end of the stream (or on a decoding error, then with
  // error() set). The frame's time in seconds is frameTime().
  bool DecodeNext();
  double frameTime() const;
  // Back to the first frame; the next DecodeNext returns it.
  bool Rewind();
  // Scales the last decoded frame into the texture's size as RGBA and marks the texture changed.
  void CopyFrameTo(RenderTexture& target);
  // The last decoded frame, held by reference (not copied) so it can be converted later, after the
  // decoder has moved on; null when there is none.
  std::shared_ptr<const AVFrame> HoldFrame() const;
  // Scales a held frame into the texture, as CopyFrameTo does.
  void CopyFrameTo(const AVFrame& frame, RenderTexture& target);

  int width() const;
  int height() const;
  double duration() const;  // seconds, 0 when the container does not say
  const std::string& error() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
