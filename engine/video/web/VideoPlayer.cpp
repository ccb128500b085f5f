// The browser's video player: the page plays the clip in an HTML <video> element (muted, so no
// gesture is needed) and each new frame goes from the element straight into the render texture's
// GPU copy (texImage2D from the element), with no decoding or copying in the program. The bytes are
// read or downloaded with the same limits as on the desktop and handed to the element as a blob, so
// the element itself never fetches anything. Times follow the element's clock while the game's
// time runs; when it stands (a zero frame time) the element pauses.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unordered_map>
#include <vector>

#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/video/VideoPlayer.h"

namespace {

// clang-format off
EM_JS(int, bellstrike_video_create, (const uint8_t* bytes, double size, int loop), {
  var all = Module.bellstrikeVideos || (Module.bellstrikeVideos = { next: 1, live: {}, uploads: 0 });
  var id = all.next++;
  var v = document.createElement('video');
  var entry = { video: v, url: URL.createObjectURL(new Blob([HEAPU8.slice(bytes, bytes + size)], { type: 'video/mp4' })),
                state: 0, error: 'none' };
  all.live[id] = entry;
  v.muted = true;
  v.playsInline = true;
  v.loop = !!loop;
  v.preload = 'auto';
  v.addEventListener('loadeddata', function () { if (entry.state === 0) entry.state = 1; });
  v.addEventListener('error', function () {
    entry.state = -1;
    entry.error = v.error ? 'the browser cannot play it (' + (v.error.message || 'code ' + v.error.code) + ')' : 'the browser cannot play it';
  });
  v.src = entry.url;
  return id;
});

// 0 while loading, 1 once the first frame is there, -1 when the browser cannot play the bytes.
EM_JS(int, bellstrike_video_state, (int id), { var e = Module.bellstrikeVideos.live[id]; return e ? e.state : -1; });
EM_JS(int, bellstrike_video_width, (int id), { return Module.bellstrikeVideos.live[id].video.videoWidth; });
EM_JS(int, bellstrike_video_height, (int id), { return Module.bellstrikeVideos.live[id].video.videoHeight; });
EM_JS(double, bellstrike_video_time, (int id), { return Module.bellstrikeVideos.live[id].video.currentTime; });
EM_JS(int, bellstrike_video_ended, (int id), { return Module.bellstrikeVideos.live[id].video.ended ? 1 : 0; });
EM_JS(char*, bellstrike_video_error, (int id), {
  var e = Module.bellstrikeVideos.live[id];
  var text = e ? e.error : 'no such video';
  var size = lengthBytesUTF8(text) + 1;
  var at = _malloc(size);
  stringToUTF8(text, at, size);
  return at;
});

EM_JS(void, bellstrike_video_run, (int id, int run), {
  var v = Module.bellstrikeVideos.live[id].video;
  if (run && v.paused && !v.ended) {
    var played = v.play();
    if (played) played.catch(function () {});  // a refusal leaves it paused; the next frame asks again
  } else if (!run && !v.paused) {
    v.pause();
  }
});

EM_JS(void, bellstrike_video_rewind, (int id), {
  var v = Module.bellstrikeVideos.live[id].video;
  v.pause();
  v.currentTime = 0;
});

// Into the texture bound to TEXTURE_2D, at the video's own size.
EM_JS(void, bellstrike_video_upload, (int id), {
  var e = Module.bellstrikeVideos.live[id];
  if (!e || e.state !== 1) return;
  GLctx.texImage2D(GLctx.TEXTURE_2D, 0, GLctx.RGBA, GLctx.RGBA, GLctx.UNSIGNED_BYTE, e.video);
  Module.bellstrikeVideos.uploads++;
});

EM_JS(void, bellstrike_video_destroy, (int id), {
  var e = Module.bellstrikeVideos.live[id];
  if (!e) return;
  e.video.pause();
  e.video.removeAttribute('src');
  e.video.load();
  URL.revokeObjectURL(e.url);
  delete Module.bellstrikeVideos.live[id];
});
// clang-format on

// The element each player plays, by player: the player's members are the desktop's.
std::unordered_map<const engine::VideoPlayer*, int>& Elements() {
  static std::unordered_map<const engine::VideoPlayer*, int> elements;
  return elements;
}

int ElementOf(const engine::VideoPlayer* player) {
  auto it = Elements().find(player);
  return it == Elements().end() ? 0 : it->second;
}

void DropElement(const engine::VideoPlayer* player) {
  auto it = Elements().find(player);
  if (it == Elements().end()) return;
  bellstrike_video_destroy(it->second);
  Elements().erase(it);
}

}  // namespace

namespace engine {

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() {
  if (targetTexture && ElementOf(this)) targetTexture->uploadFromSource = nullptr;
  DropElement(this);
}

void VideoPlayer::Prepare() {
  if (state_ == State::Preparing && preparedUrl_ == url) return;
  state_ = State::Preparing;
  preparedUrl_ = url;
  error_.clear();
  playing_ = false;
  ended_ = false;
  time_ = 0;
  download_.reset();
  if (targetTexture) targetTexture->uploadFromSource = nullptr;
  DropElement(this);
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
  playWhenPrepared_ = true;
  Prepare();
}

void VideoPlayer::Stop() {
  playing_ = false;
  playWhenPrepared_ = false;
  time_ = 0;
  ended_ = false;
  if (int id = ElementOf(this)) bellstrike_video_rewind(id);
}

void VideoPlayer::Start() {
  if (playOnAwake) Play();
}

void VideoPlayer::Update() {
  if (state_ == State::Preparing) {
    if (download_ && !download_->Poll()) return;
    FinishPreparing();
    return;
  }
  if (playing_) Advance(Time::deltaTime);
}

// First the bytes, then the element's first frame: each over as many frames as it takes.
void VideoPlayer::FinishPreparing() {
  int id = ElementOf(this);
  if (!id) {
    std::vector<uint8_t> bytes;
    if (download_) {
      if (!download_->succeeded()) return Fail(download_->error());
      bytes = download_->TakeData();
      download_.reset();
    } else {
      const std::string path = WebRequest::IsFileUrl(url) ? WebRequest::FilePath(url) : url;
      std::error_code ec;
      const auto size = std::filesystem::file_size(path, ec);
      if (ec) return Fail("cannot read " + path + ": " + ec.message());
      if (size > sourceLimits.maxBodyBytes)
        return Fail("the file is larger than the limit of " + std::to_string(sourceLimits.maxBodyBytes) + " bytes");
      bytes.resize(static_cast<size_t>(size));
      std::ifstream in(path, std::ios::binary);
      if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return Fail("cannot read " + path);
    }
    if (bytes.empty()) return Fail("the video has no frames");
    id = bellstrike_video_create(bytes.data(), static_cast<double>(bytes.size()), isLooping ? 1 : 0);
    Elements()[this] = id;
    return;
  }
  const int state = bellstrike_video_state(id);
  if (state == 0) return;
  if (state < 0) {
    char* why = bellstrike_video_error(id);
    const std::string message = why;
    free(why);
    return Fail(message);
  }
  const int width = bellstrike_video_width(id), height = bellstrike_video_height(id);
  if (width > decoderLimits.maxWidth || height > decoderLimits.maxHeight ||
      static_cast<int64_t>(width) * height > decoderLimits.maxPixels)
    return Fail("frame too large: " + std::to_string(width) + "x" + std::to_string(height));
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
  if (targetTexture) targetTexture->uploadFromSource = nullptr;
  DropElement(this);
  playWhenPrepared_ = false;
  Log::Warning("VideoPlayer could not prepare " + url + ": " + message);
}

void VideoPlayer::Show() {
  if (targetTexture) {
    targetTexture->uploadFromSource = [id = ElementOf(this)] { bellstrike_video_upload(id); };
    targetTexture->MarkWritten();
  }
  ++framesShown_;
}

void VideoPlayer::Advance(double seconds) {
  const int id = ElementOf(this);
  if (!id) return;
  bellstrike_video_run(id, seconds > 0 ? 1 : 0);
  // A new frame when the element's clock moved; a finished clip keeps its last frame on screen.
  const double now = bellstrike_video_time(id);
  if (now != time_) {
    time_ = now;
    Show();
  }
  if (!isLooping && bellstrike_video_ended(id)) playing_ = false;
}

}  // namespace engine

extern "C" {
// For the browser test: frames the page has put into render textures from video elements.
EMSCRIPTEN_KEEPALIVE double bellstrike_video_uploads() {
  return EM_ASM_DOUBLE({ return Module.bellstrikeVideos ? Module.bellstrikeVideos.uploads : 0; });
}
}
