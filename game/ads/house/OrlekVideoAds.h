#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/net/WebRequestLimits.h"
#include "game/ads/house/AdEvent.h"
#include "game/ads/house/AppCrossData.h"
#include "game/ads/house/TRACKING_TYPE.h"
#include "game/ads/house/VideoAdServingTemplate.h"

namespace engine {
struct RenderTexture;
class VideoPlayer;
}  // namespace engine

namespace Orlek {

// One house video ad: fetches its document, downloads the video it names into a cache file directly
// in the data folder, plays that file silently and looping into m_RenderTexture, and sends the
// document's tracking requests (start, 3 s impression, complete). Driven every frame by OrlekGames.
//
// Remote input picks no scheme: the media, tracking and store URLs of a document are used only when
// they are http or https, except that a document read from a local file (named by a local setting)
// may point at a local video.
class OrlekVideoAds : public engine::Behaviour {
 public:
  static constexpr float kCappingSeconds = 15;    // requests ignored this long after a download
  static constexpr float kImpressionSeconds = 3;  // shown this long counts as an impression
  // Cached videos together stay under this; and a video is cached only if this much space is left
  // on the disk after it, so the player's progress can always be written.
  static constexpr uintmax_t kCacheBudgetBytes = 64u << 20;
  static constexpr uintmax_t kReserveBytes = 1u << 20;

  std::string m_URL;
  bool IsVideoLoaded = false;
  bool IsConfigLoaded = false;
  // Set once the disk refused a video (no room, or the budget spent): no more downloads this run.
  bool m_CacheRefused = false;
  std::shared_ptr<engine::RenderTexture> m_RenderTexture;
  std::shared_ptr<AppCrossData> m_AppCrossData;
  std::shared_ptr<VideoAdServingTemplate> m_VideoAdServing;
  engine::Ref<engine::VideoPlayer> m_VideoPlayer;
  bool IsPlayingVideo = false;
  float m_PlayingVideoTime = 0;
  float m_CappingTime = 0;

  static inline AdEvent onAdCloseEvent;
  static inline AdEvent onAdOpenedEvent;

  // Bounds of the three kinds of request; the house-ad prefab sets them from the settings.
  engine::WebRequestLimits documentLimits{
      .connectTimeoutMs = 10000, .timeoutMs = 30000, .maxBodyBytes = 64u << 10};
  engine::WebRequestLimits videoLimits{
      .connectTimeoutMs = 10000, .timeoutMs = 120000, .maxBodyBytes = 32u << 20};
  engine::WebRequestLimits trackingLimits{
      .connectTimeoutMs = 10000, .timeoutMs = 15000, .maxBodyBytes = 64u << 10};

  void Init(const std::string& url);
  void UpdateAds();
  void RequestVideo();
  void LoadVideoCrossAdsData(std::shared_ptr<VideoAdServingTemplate> document);
  void DownloadVideo(const std::string& name, const std::string& url);
  void PlayVideoAds();
  void StopVideoAds();
  std::string GetVideoPath() const;
  void DeleteFile(const std::string& path);
  std::shared_ptr<AppCrossData> GetCurrentAppCrossData() const { return m_AppCrossData; }
  void OnCloseCallback();
  void OnOpennedCallback();
  void TrackEvent(TRACKING_TYPE type);
  void TrackEvent(const std::string& url);
  std::string GetTrackingURL(TRACKING_TYPE type) const;

  // A file name for an ad title that keeps the cache file directly in the cache folder: letters,
  // digits, '-', '_' and spaces stay, everything else (separators, dots) becomes '_'.
  static std::string SafeFileName(const std::string& title);
  // The cache folder, "/", the safe name, ".mp4". A clip of a local document is played where it
  // lies and never copied here.
  static std::string CachePath(const std::string& title);
  // Whether a video of `size` bytes may be cached at `path`; if not, `why` says why.
  static bool CacheHasRoomFor(const std::string& path, uintmax_t size, std::string& why);

 private:
  engine::Coroutine FetchDocument();
  engine::Coroutine DownloadSequence(std::string name, std::string url);
  // The local file of a clip that a local document names; empty for a clip to download.
  std::string LocalClipPath(const std::string& url) const;
  engine::Coroutine SaveSequence(std::string path, std::shared_ptr<std::vector<uint8_t>> bytes);
  engine::Coroutine LoadSequence(std::string url);
  engine::Coroutine TrackingRequest(std::string url);
  // A document read from a local file may name a local video; a remote one never does.
  bool DocumentIsLocal() const;
};

}  // namespace Orlek
