/*
 * Takes one house ad from its document URL to a looping video. RequestVideo starts a chain of
 * coroutines: FetchDocument reads the XML, LoadVideoCrossAdsData checks it and publishes its data,
 * DownloadSequence gets the clip, SaveSequence caches a downloaded one and LoadSequence prepares
 * the player and sets IsVideoLoaded. A failed fetch or check is logged and ends the chain.
 * m_CappingTime, counted down by UpdateAds, holds back new requests once a clip has been obtained.
 * Init must run first, because it sets the URL and makes the player.
 */
#include "game/ads/house/OrlekVideoAds.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/video/VideoPlayer.h"
#include "game/ads/house/ConfigReader.h"
#include "game/ads/house/HouseAdsDefaults.h"

using engine::Log;
using engine::WebRequest;

namespace Orlek {

// A second call keeps the existing player child and renews only its settings and the URL.
void OrlekVideoAds::Init(const std::string& url) {
  m_URL = url;
  IsConfigLoaded = false;
  if (!m_VideoPlayer) {
    engine::GameObject* holder = engine::GameObject::Create("VideoPlayer", transform());
    engine::VideoPlayer* player = holder->AddComponent<engine::VideoPlayer>();
    player->playOnAwake = false;
    player->isLooping = true;
    m_VideoPlayer = player;
  }
  m_VideoPlayer->targetTexture = m_RenderTexture;
  m_VideoPlayer->audioOutputMode = engine::VideoAudioOutputMode::None;
  m_VideoPlayer->sourceLimits.maxBodyBytes = videoLimits.maxBodyBytes;
}

void OrlekVideoAds::UpdateAds() {
  const float dt = engine::Time::deltaTime;
  if (IsPlayingVideo) {
    const float before = m_PlayingVideoTime;
    m_PlayingVideoTime += dt;
    // Testing both sides of the threshold fires the impression once per play: at 3 s, a frame
    // going from 2.98 to 3.01 fires it, and the next one, starting at 3.01, does not.
    if (before < kImpressionSeconds && m_PlayingVideoTime >= kImpressionSeconds)
      TrackEvent(TRACKING_TYPE::IMPRESSION);
  }
  // Runs down whether or not a video plays, and may end slightly below zero, which RequestVideo
  // treats like zero.
  if (m_CappingTime > 0) m_CappingTime -= dt;
}

void OrlekVideoAds::RequestVideo() {
  // A request made too early is dropped, not queued. The time is set only once a clip is in hand,
  // so a failed document fetch can be retried at once.
  if (m_CappingTime > 0) return;
  StartCoroutine(FetchDocument());
}

engine::Coroutine OrlekVideoAds::FetchDocument() {
  Log::Info("Start fetching " + m_URL);
  // The document URL is a setting, never something a server sent, so it may name a local file.
  engine::WebRequestLimits limits = documentLimits;
  limits.allowFile = true;
  WebRequest request(m_URL, limits);
  while (!request.Poll()) co_await engine::NextFrame{};
  if (!request.error().empty()) {
    // Logged once and given up: the next RequestVideo tries again.
    Log::Warning("House ad document request failed: " + request.error());
    co_return;
  }
  const std::string text = request.text();
  Log::Info("Fetching done");
  std::string error;
  std::shared_ptr<VideoAdServingTemplate> document = ConfigReader::GetConfig(text, error);
  if (!document) {
    Log::Warning("House ad document unreadable: " + error);
    co_return;
  }
  LoadVideoCrossAdsData(document);
}

// Decides whether file: URLs are accepted for the clip: a document read from a local file may name
// a local clip, one fetched from a server may not.
bool OrlekVideoAds::DocumentIsLocal() const { return WebRequest::IsFileUrl(m_URL); }

void OrlekVideoAds::LoadVideoCrossAdsData(std::shared_ptr<VideoAdServingTemplate> document) {
  // Must come before the lines below, which dereference the ad, its in-line part and its video and
  // take the first media file.
  if (!document || !document->IsUsable()) {
    Log::Warning(
        "House ad document unusable: it needs an in-line ad whose video has a media file and a "
        "click-through");
    return;
  }
  const InLine& inLine = *document->Ad->InLine;
  // Only the first media file counts; when its URL is refused the whole document is, even if
  // others follow.
  const std::string mediaUrl = inLine.Video->MediaFiles.front().URL;
  if (!WebRequest::IsWebUrl(mediaUrl) && !(DocumentIsLocal() && WebRequest::IsFileUrl(mediaUrl))) {
    Log::Warning("House ad document refused: its media URL is not http or https: " + mediaUrl);
    return;
  }
  auto data = std::make_shared<AppCrossData>();
  data->adTitle = inLine.AdTitle;
  data->ads_url = mediaUrl;
  data->store_url = document->GetVideoClickURL();
  // The store link is what the click-through is for, so a market:// link opens too; media and
  // tracking URLs stay http and https.
  if (!data->store_url.empty() && !engine::Application::CanOpenURL(data->store_url)) {
    Log::Warning("House ad store URL ignored: it is not an http, https or market link: " + data->store_url);
    data->store_url.clear();
  }
  // Published only after the checks, so a refused document leaves the previous one, with its
  // tracking links and loaded clip, in use.
  m_VideoAdServing = document;
  m_AppCrossData = data;
  // The previous clip stops counting as loaded, which keeps ShowFullAds from pairing it with the
  // new store link.
  IsVideoLoaded = false;
  IsConfigLoaded = true;
  DownloadVideo(data->adTitle, data->ads_url);
}

void OrlekVideoAds::DownloadVideo(const std::string& name, const std::string& url) {
  StartCoroutine(DownloadSequence(name, url));
}

std::string OrlekVideoAds::LocalClipPath(const std::string& url) const {
  return DocumentIsLocal() && WebRequest::IsFileUrl(url) ? WebRequest::FilePath(url) : "";
}

// The strings are taken by value because the coroutine runs on over many frames, when the caller's
// own may be gone.
engine::Coroutine OrlekVideoAds::DownloadSequence(std::string name, std::string url) {
  if (m_CacheRefused) co_return;  // said when it was refused; downloading again would only fail again
  Log::Info("Start load video type 1 url: \n" + url);
  if (const std::string local = LocalClipPath(url); !local.empty()) {
    // The game's own clip is already on disk: played in place, so there is one copy of it.
    m_CappingTime = kCappingSeconds;
    Log::Info("Load video success type 1 url: \n" + url);
    co_await engine::WaitForSeconds{1};
    StartCoroutine(LoadSequence(local));
    co_return;
  }
  engine::WebRequestLimits limits = videoLimits;
  limits.allowFile = DocumentIsLocal() && WebRequest::IsFileUrl(url);
  WebRequest request(url, limits);
  while (!request.Poll()) co_await engine::NextFrame{};
  if (!request.succeeded()) {
    // Ends here, so a later request can download again.
    Log::Warning("Load video failed type 1 url: \n" + url + "\n" + request.error());
    co_return;
  }
  // Shared ownership keeps the bytes alive until SaveSequence has written them, however long this
  // coroutine lasts.
  auto bytes = std::make_shared<std::vector<uint8_t>>(request.TakeData());
  const std::string path = CachePath(name);
  m_CappingTime = kCappingSeconds;
  StartCoroutine(SaveSequence(path, bytes));
  Log::Info("Load video success type 1 url: \n" + url);
  // SaveSequence begins its work a frame later; this pause gives it time to put the file in place
  // before the player opens it.
  co_await engine::WaitForSeconds{1};
  StartCoroutine(LoadSequence(path));
}

engine::Coroutine OrlekVideoAds::SaveSequence(std::string path, std::shared_ptr<std::vector<uint8_t>> bytes) {
  co_await engine::NextFrame{};
  // Only the logged copy gets backslashes; the file is written to the unchanged path.
  std::string shown = path;
  for (char& c : shown)
    if (c == '/') c = '\\';
  Log::Info("Video Downloaded to: " + shown);
  std::string why;
  if (!CacheHasRoomFor(path, bytes->size(), why)) {
    Log::Warning("Video not cached: " + why + "; no more house videos are downloaded this run");
    // DownloadSequence tests this flag first and then ends without fetching anything.
    m_CacheRefused = true;
    co_return;
  }
  // Written beside the cache file and renamed over it, so a crash never leaves half a video.
  const std::string partial = path + ".part";
  std::ofstream out(partial, std::ios::binary | std::ios::trunc);
  if (out)
    out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
  // Closing flushes the buffered bytes, so a full disk may show only here. It sets the stream's
  // fail state, which the test below sees before any rename.
  if (out) out.close();
  std::error_code error;
  if (!out) {
    // A full disk or used-up quota is treated as lasting and stops further downloads; after other
    // errors a later request may try again.
    if (errno == ENOSPC || errno == EDQUOT) m_CacheRefused = true;
    Log::Error("Error while saving Video File: " + std::string(std::strerror(errno)));
  } else if (std::filesystem::rename(partial, path, error); error) {
    Log::Error("Error while saving Video File: " + error.message());
  }
  if (!out || error) std::filesystem::remove(partial, error);
}

// Here `url` holds a path on disk: the cache file or the local clip.
engine::Coroutine OrlekVideoAds::LoadSequence(std::string url) {
  Log::Info("Start load video type 2 url: \n" + url);
  engine::VideoPlayer* player = m_VideoPlayer.get();
  if (!player) co_return;
  // The game's own clip may still be in the making on its worker.
  HouseAdsDefaults::AwaitVideo(url);
  player->source = engine::VideoSource::Url;
  player->url = url;
  player->playOnAwake = false;
  player->isLooping = true;
  player->Prepare();
  while (!player->isPrepared()) {
    if (!player->error().empty()) {
      // The ad stays not loaded; the next request after the capping time downloads again.
      Log::Warning("Load video failed type 2 url: \n" + url + "\n" + player->error());
      co_return;
    }
    co_await engine::NextFrame{};
    // Read again after each wait, because the player may be destroyed in the meantime and the old
    // pointer would dangle.
    player = m_VideoPlayer.get();
    if (!player) co_return;
  }
  // Set only when the player is prepared. The playback started here is not a showing:
  // IsPlayingVideo is untouched and no start event is sent.
  IsVideoLoaded = true;
  player->Play();
  Log::Info("Load video type 2 success");
}

void OrlekVideoAds::PlayVideoAds() {
  Log::Info("Play video");
  if (m_VideoPlayer) m_VideoPlayer->Play();
  // Starting again from zero lets the impression fire anew for this play.
  m_PlayingVideoTime = 0;
  IsPlayingVideo = true;
  TrackEvent(TRACKING_TYPE::START);
}

void OrlekVideoAds::StopVideoAds() {
  if (!m_VideoPlayer) return;
  m_VideoPlayer->Stop();
  IsPlayingVideo = false;
  // The clip loops and has no end of its own, so stopping counts as completion, however short the
  // play was.
  TrackEvent(TRACKING_TYPE::COMPLETE);
}

// Works byte by byte, so a UTF-8 "Café: 2/3" becomes "Caf___ 2_3", the é giving two underscores.
// The result holds no separator or dot and so stays one name inside the cache folder. Titles
// differing only in replaced characters share a cache file.
std::string OrlekVideoAds::SafeFileName(const std::string& title) {
  constexpr size_t kMaxLength = 100;
  std::string name;
  for (unsigned char c : title) {
    if (name.size() == kMaxLength) break;
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == ' ';
    name += plain ? static_cast<char>(c) : '_';
  }
  // An empty title becomes "HouseAd", and one of two spaces "HouseAd" followed by both.
  if (name.find_first_not_of(' ') == std::string::npos) name = "HouseAd" + name;
  return name;
}

bool OrlekVideoAds::CacheHasRoomFor(const std::string& path, uintmax_t size, std::string& why) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path folder = fs::path(path).parent_path();
  uintmax_t cached = 0;
  // Only the folder itself is scanned, not those below it, and the file at `path` is left out
  // because the new video replaces it.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code sizeError;
    if (it->path().extension() == ".mp4" && it->path() != fs::path(path) && it->is_regular_file(sizeError))
      cached += it->file_size(sizeError);
  }
  if (cached + size > kCacheBudgetBytes) {
    // Shifting by 20 turns bytes into MiB; 52428800 would read as 50.
    why = "the video cache would grow past " + std::to_string(kCacheBudgetBytes >> 20) + " MiB";
    return false;
  }
  const fs::space_info space = fs::space(folder, error);
  // The full size is needed even when replacing a file, as the old one stays until the rename. If
  // the free space cannot be read, the save goes ahead.
  if (!error && space.available < size + kReserveBytes) {
    why = "the disk has " + std::to_string(space.available) + " bytes free, too little to keep " +
          std::to_string(size) + " and room for progress";
    return false;
  }
  return true;
}

std::string OrlekVideoAds::CachePath(const std::string& title) {
  return engine::Application::cachePath() + "/" + SafeFileName(title) + ".mp4";
}

std::string OrlekVideoAds::GetVideoPath() const {
  if (m_AppCrossData)
    if (const std::string local = LocalClipPath(m_AppCrossData->ads_url); !local.empty()) return local;
  // Before any document is accepted the title is empty, which gives HouseAd.mp4 in the cache
  // folder.
  return CachePath(m_AppCrossData ? m_AppCrossData->adTitle : "");
}

void OrlekVideoAds::DeleteFile(const std::string& path) {
  std::error_code error;
  if (std::filesystem::exists(path, error)) {
    std::filesystem::remove(path, error);
  } else {
    Log::Info("no file exists: \n" + path);
  }
}

void OrlekVideoAds::OnCloseCallback() {
  if (onAdCloseEvent.size() > 0) onAdCloseEvent.Invoke();
}

void OrlekVideoAds::OnOpennedCallback() {
  if (onAdOpenedEvent.size() > 0) onAdOpenedEvent.Invoke();
}

// Answers from the document accepted last; an empty result makes TrackEvent send nothing.
std::string OrlekVideoAds::GetTrackingURL(TRACKING_TYPE type) const {
  if (!m_VideoAdServing) return "";
  switch (type) {
    case TRACKING_TYPE::START:
      return m_VideoAdServing->GetTrackingLink(Tracking::TRACKING_START);
    case TRACKING_TYPE::COMPLETE:
      return m_VideoAdServing->GetTrackingLink(Tracking::TRACKING_COMPLETE);
    case TRACKING_TYPE::IMPRESSION:
      return m_VideoAdServing->GetImpressionLink();
  }
  return "";
}

void OrlekVideoAds::TrackEvent(TRACKING_TYPE type) {
  const std::string url = GetTrackingURL(type);
  Log::Info(std::string("Track event ") + NameOf(type) + ": " + url);
  TrackEvent(url);
}

void OrlekVideoAds::TrackEvent(const std::string& url) {
  if (url.empty()) return;
  // Unlike the clip's URL, a tracking URL may not be a file: one even when the document is local.
  if (!WebRequest::IsWebUrl(url)) {
    Log::Warning("House ad tracking URL refused: it is not http or https: " + url);
    return;
  }
  StartCoroutine(TrackingRequest(url));
}

engine::Coroutine OrlekVideoAds::TrackingRequest(std::string url) {
  // Polled to the end because leaving the coroutine would destroy the request while it is still
  // under way.
  WebRequest request(url, trackingLimits);
  while (!request.Poll()) co_await engine::NextFrame{};
  // The answer and any error do not matter: tracking never changes what the player does.
}

}  // namespace Orlek
