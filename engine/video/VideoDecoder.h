#pragma once
// Decodes the video stream of a file held in memory with FFmpeg. The bytes are read through our own
// input callbacks, so FFmpeg never opens a file or a network address by itself; other streams
// (sound, subtitles) are skipped.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct AVFrame;

namespace engine {

struct RenderTexture;

class VideoDecoder {
 public:
  VideoDecoder();
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  // Opens the container and its first video stream. False with `error` set when the bytes are not
  // a video FFmpeg can decode.
  bool Open(std::shared_ptr<const std::vector<uint8_t>> bytes, std::string& error);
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
