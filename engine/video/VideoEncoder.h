#pragma once
// Writes RGBA frames as an MPEG-4 video in an .mp4 file with FFmpeg's built-in mpeg4 encoder; the
// game makes its own promotional clip with it, and tests make clips to decode.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class VideoEncoder {
 public:
  VideoEncoder();
  ~VideoEncoder();
  VideoEncoder(const VideoEncoder&) = delete;
  VideoEncoder& operator=(const VideoEncoder&) = delete;

  // Width and height must be even. False with error() set when the file cannot be made.
  bool Open(const std::string& path, int width, int height, int framesPerSecond);
  // One frame of width * height RGBA pixels, rows from the top.
  bool AddFrame(const uint8_t* rgba);
  // Flushes the encoder and finishes the file; nothing is usable before this returns true.
  bool Finish();
  const std::string& error() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
