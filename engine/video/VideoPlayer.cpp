/*
 * Plays a clip by letting game time run and showing decoded frames as their timestamps fall due.
 * Prepare resets the playback state and chooses download or local file; Update waits for the
 * bytes, lets FinishPreparing open the decoder and show the first frame, then feeds frame times to
 * Advance. Show leaves a conversion callback on the target texture instead of converting at once.
 * While a looping clip's callback stays unread, Advance moves just the time, and CatchUp finds the
 * right frame when the texture is read.
 */
#include "engine/video/VideoPlayer.h"

#include <cmath>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/video/VideoDecoder.h"

namespace engine {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // The cast matters: tolower is undefined for negative char values.
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// "file:///a%20b" -> "/a b"; a plain path stays as it is.
std::string LocalPath(const std::string& url) {
  if (!WebRequest::IsFileUrl(url)) return url;
  std::string encoded = url.substr(7), path;
  for (size_t i = 0; i < encoded.size(); ++i) {
    int hi, lo;
    // An escape needs two hex digits after the percent sign; a malformed or cut-off one such as
    // "%2" at the end is kept literally.
    if (encoded[i] == '%' && i + 2 < encoded.size() && (hi = HexValue(encoded[i + 1])) >= 0 &&
        (lo = HexValue(encoded[i + 2])) >= 0) {
      path += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      path += encoded[i];
    }
  }
  return path;
}

// Frames decoded in one Update at most, so a long stall never turns into a long decoding burst.
constexpr int kMaxFramesPerUpdate = 8;

}  // namespace

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Prepare() {
  // Repeated calls keep a running preparation alive; in any other state the same URL is loaded
  // again.
  if (state_ == State::Preparing && preparedUrl_ == url) return;
  state_ = State::Preparing;
  preparedUrl_ = url;
  error_.clear();
  playing_ = false;
  pending_ = false;
  ended_ = false;
  time_ = 0;
  decoder_.reset();
  download_.reset();
  if (WebRequest::IsWebUrl(url)) {
    download_ = std::make_unique<WebRequest>(url, sourceLimits);
  } else if (!WebRequest::IsFileUrl(url) && url.find("://") != std::string::npos) {
    Fail("only files and http or https URLs play");
  }
}

void VideoPlayer::Play() {
  if (state_ == State::Prepared && preparedUrl_ == url) {
    playing_ = true;
    return;
  }
  // Set before Prepare, which may fail at once and must then be able to clear the request through
  // Fail.
  playWhenPrepared_ = true;
  Prepare();
}

void VideoPlayer::Stop() {
  playing_ = false;
  playWhenPrepared_ = false;
  time_ = 0;
  pending_ = false;
  ended_ = false;
  // The picture is not redrawn here; with no frame pending, the next Advance decodes from the
  // start.
  if (decoder_) decoder_->Rewind();
}

void VideoPlayer::Start() {
  if (playOnAwake) Play();
}

void VideoPlayer::Update() {
  if (state_ == State::Preparing) {
    if (download_ && !download_->Poll()) return;
    FinishPreparing();
    return;  // the first frame is on screen; playing starts with the next frame's time
  }
  if (playing_) Advance(Time::deltaTime);
}

void VideoPlayer::FinishPreparing() {
  auto bytes = std::make_shared<std::vector<uint8_t>>();
  if (download_) {
    if (!download_->succeeded()) return Fail(download_->error());
    *bytes = download_->TakeData();
    download_.reset();
  } else {
    const std::string path = LocalPath(url);
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return Fail("cannot read " + path + ": " + ec.message());
    if (size > sourceLimits.maxBodyBytes)
      return Fail("the file is larger than the limit of " + std::to_string(sourceLimits.maxBodyBytes) +
                  " bytes");
    bytes->resize(static_cast<size_t>(size));
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(bytes->data()), static_cast<std::streamsize>(bytes->size())))
      return Fail("cannot read " + path);
  }
  auto decoder = std::make_unique<VideoDecoder>();
  std::string error;
  if (!decoder->Open(bytes, error, decoderLimits)) return Fail(error);
  // An empty decoder error means the stream simply ended, so a clip without a single frame gets
  // its own message.
  if (!decoder->DecodeNext())
    return Fail(decoder->error().empty() ? "the video has no frames" : decoder->error());
  // Handed over only once a frame has been decoded, so Prepared implies a working decoder.
  decoder_ = std::move(decoder);
  Show();
  state_ = State::Prepared;
  time_ = 0;
  if (playWhenPrepared_) {
    playing_ = true;
    playWhenPrepared_ = false;
  }
}

void VideoPlayer::Fail(const std::string& message) {
  state_ = State::Failed;
  error_ = message;
  download_.reset();
  decoder_.reset();
  playWhenPrepared_ = false;
  Log::Warning("VideoPlayer could not prepare " + url + ": " + message);
}

void VideoPlayer::CatchUp(RenderTexture& texture) {
  behind_ = false;
  if (!decoder_->Rewind()) return;
  pending_ = false;
  // Assumes the stream will run out; finding a frame still in the future reverses this.
  ended_ = true;
  std::shared_ptr<const AVFrame> shown;
  while (DecodeNext()) {
    if (decoder_->frameTime() > time_) {
      pending_ = true;
      ended_ = false;
      break;
    }
    shown = decoder_->HoldFrame();
    lastFrameTime_ = decoder_->frameTime();
  }
  if (!shown) return;
  decoder_->CopyFrameTo(*shown, texture);
  ++framesShown_;
}

void VideoPlayer::Show() {
  lastFrameTime_ = decoder_->frameTime();
  if (targetTexture) {
    // Converted when the texture is read (drawn or probed), not for every frame decoded.
    targetTexture->pendingWrite = [decoder = std::weak_ptr<VideoDecoder>(decoder_),
                                   frame = decoder_->HoldFrame()](RenderTexture& texture) {
      if (auto live = decoder.lock(); live && frame) live->CopyFrameTo(*frame, texture);
    };
    targetTexture->MarkWritten();
  }
  ++framesShown_;
}

// False covers both the end of the stream and a failure; callers tell them apart by error_, which
// is set only for a failure.
bool VideoPlayer::DecodeNext() {
  if (decoder_->DecodeNext()) return true;
  if (!decoder_->error().empty() && error_.empty()) {
    error_ = decoder_->error();
    playing_ = false;
    Log::Warning("VideoPlayer stopped " + url + ": " + error_);
  }
  return false;
}

// Without a texture the video counts as watched, so Advance can use targetTexture freely in its
// unwatched branch.
bool VideoPlayer::Watched() const { return !targetTexture || !targetTexture->pendingWrite; }

void VideoPlayer::Advance(double seconds) {
  // A looping video that nobody looks at (a house ad behind a hidden panel) keeps only its time;
  // decoding waits until the texture is read, which then catches up to the right frame.
  const double length = decoder_->duration();
  // A positive length is required, since fmod by zero gives no usable time.
  if (isLooping && length > 0 && !Watched()) {
    // In a 10 second clip, 9.9 plus 0.3 wraps to 0.2.
    time_ = std::fmod(time_ + seconds, length);
    // One callback serves the whole unwatched stretch, because CatchUp reads time_ when it runs.
    if (!behind_) {
      behind_ = true;
      targetTexture->pendingWrite = [self = Ref<VideoPlayer>(this)](RenderTexture& texture) {
        if (VideoPlayer* player = self.get(); player && player->decoder_) player->CatchUp(texture);
      };
      targetTexture->MarkWritten();
    }
    return;
  }
  time_ += seconds;
  for (int decoded = 0; decoded < kMaxFramesPerUpdate; ++decoded) {
    if (ended_) {
      // The loop is as long as the container says, or up to the last frame plus one frame's time.
      double length = decoder_->duration();
      // With the last frame at 2.0 seconds, the loop lasts about 2.033.
      if (length <= 0) length = lastFrameTime_ + 1.0 / 30.0;
      if (time_ < length) return;
      if (!isLooping || !decoder_->Rewind()) {
        playing_ = false;  // the last frame stays on screen
        return;
      }
      ended_ = false;
      // Subtracting keeps the overshoot: 2.01 in a 2 second loop continues at 0.01, so loops do
      // not drift.
      time_ -= length;
    }
    if (!pending_) {
      if (!DecodeNext()) {
        if (!error_.empty()) return;
        ended_ = true;
        // Goes round again so that the end-of-loop check runs in this same update.
        continue;
      }
      pending_ = true;
    }
    // The frame stays pending, and later updates compare it again without decoding.
    if (decoder_->frameTime() > time_) return;
    Show();
    pending_ = false;
  }
}

}  // namespace engine
