#pragma once
// engine/video: decoding a video file into a render texture (FFmpeg), and the encoder that makes the
// game's own clips.
//
// Plays a video, silently, into a render texture, in game time: each frame it shows the newest frame
// whose time has come. The source is a file path, a file:// URL or an http(s) URL (downloaded whole
// through a bounded web request first). Preparing opens the file and decodes its first frame into the
// texture; it is carried out over the following frames, so callers wait for isPrepared().
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/net/WebRequestLimits.h"

namespace engine {

struct RenderTexture;
class VideoDecoder;
class WebRequest;

enum class VideoSource { Url };
// The engine's videos have no sound; the field lets game code say so as it would on a phone.
enum class VideoAudioOutputMode { None };

class VideoPlayer : public Behaviour {
 public:
  VideoPlayer();
  ~VideoPlayer() override;

  VideoSource source = VideoSource::Url;
  std::string url;
  bool playOnAwake = true;
  bool isLooping = false;
  std::shared_ptr<RenderTexture> targetTexture;
  VideoAudioOutputMode audioOutputMode = VideoAudioOutputMode::None;
  // Bounds the file read or download: a video larger than this is refused.
  WebRequestLimits sourceLimits{.connectTimeoutMs = 10000, .timeoutMs = 120000, .maxBodyBytes = 64u << 20};

  // Starts preparing `url` afresh (so a rewritten file is read again) unless it is being prepared.
  void Prepare();
  bool isPrepared() const { return state_ == State::Prepared; }
  // Plays from the current time; prepares first when needed.
  void Play();
  // Stops and goes back to the start; the texture keeps the last frame shown.
  void Stop();
  bool isPlaying() const { return playing_; }
  // Seconds played in the current loop.
  double time() const { return time_; }
  // Frames drawn into the texture since the player was made.
  uint64_t framesShown() const { return framesShown_; }
  // Why the last preparation failed; empty otherwise.
  const std::string& error() const { return error_; }

  void Start() override;
  void Update() override;

 private:
  enum class State { Idle, Preparing, Prepared, Failed };
  void FinishPreparing();
  void Fail(const std::string& message);
  void Advance(double seconds);
  void Show();
  // Whether anything read the last frame written to the texture (the renderer, a probe).
  bool Watched() const;
  // Decodes up to the current time and writes that frame: how an unwatched video catches up when read.
  void CatchUp(RenderTexture& texture);

  State state_ = State::Idle;
  std::string preparedUrl_;
  std::unique_ptr<WebRequest> download_;
  std::shared_ptr<VideoDecoder> decoder_;  // shared with a frame waiting in the texture
  bool playing_ = false;
  bool playWhenPrepared_ = false;
  bool pending_ = false;  // a decoded frame waits for its time
  bool ended_ = false;    // the last frame is out; the loop ends when its time is up
  bool behind_ = false;   // unwatched: only the time moves on, frames are decoded when read
  double time_ = 0;
  double lastFrameTime_ = 0;
  uint64_t framesShown_ = 0;
  std::string error_;
};

}  // namespace engine
