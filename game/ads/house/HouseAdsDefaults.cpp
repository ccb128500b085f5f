#include "game/ads/house/HouseAdsDefaults.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/net/WebRequest.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "game/art/HouseAdsPromoVideo.h"

namespace {

std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Written beside the target and renamed over it, so a crash never leaves half a file.
bool WriteWhole(const std::string& path, const std::string& text) {
  const std::string partial = path + ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) return false;
  }
  std::error_code error;
  std::filesystem::rename(partial, path, error);
  return !error;
}

bool Exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

// The one clip in the making. Only the main thread starts, awaits and logs; the worker only writes
// its file and its result.
struct VideoJob {
  std::mutex mutex;
  std::thread worker;
  std::string path;
  std::atomic<bool> stop{false};
  bool ok = false;
  std::string why;

  // Joins the worker and logs what became of it; the caller holds the mutex.
  void Join() {
    if (!worker.joinable()) return;
    worker.join();
    if (!ok && !stop.load()) engine::Log::Warning("House ads: cannot make the promotional video: " + why);
    path.clear();
  }

  // A game closing before its clip was needed stops the worker instead of waiting it out.
  ~VideoJob() {
    std::lock_guard<std::mutex> lock(mutex);
    stop = true;
    if (worker.joinable()) worker.join();
  }
};

// Two spellings of one file compare equal, so a clip is never read while its worker writes it.
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  return std::filesystem::absolute(a, error).lexically_normal() == std::filesystem::absolute(b, error).lexically_normal();
}

VideoJob& Job() {
  static VideoJob job;
  return job;
}

// False when the clip is known at once to be impossible (the browser build makes it in place).
bool StartVideo(const std::string& path) {
  VideoJob& job = Job();
  std::lock_guard<std::mutex> lock(job.mutex);
  if (job.worker.joinable() && SameFile(job.path, path)) return true;
  job.Join();
  job.path = path;
  job.ok = false;
  job.why.clear();
  auto make = [&job, path] {
    const std::string partial = path + ".part.mp4";
    std::string why;
    bool ok = HouseAdsPromoVideo::Write(partial, why, &job.stop);
    std::error_code error;
    if (ok) {
      std::filesystem::rename(partial, path, error);
      if (error) {
        ok = false;
        why = "cannot place it: " + error.message();
      }
    }
    if (!ok) std::filesystem::remove(partial, error);
    // Read only after the join, which orders these writes before the reads.
    job.ok = ok;
    job.why = why;
  };
#ifdef __EMSCRIPTEN__
  // The browser build has no threads (and no encoder: the attempt fails at once).
  make();
  if (!job.ok) engine::Log::Warning("House ads: cannot make the promotional video: " + job.why);
  job.path.clear();
  return job.ok;
#else
  job.worker = std::thread(make);
  return true;
#endif
}

}  // namespace

void HouseAdsDefaults::AwaitVideo(const std::string& path) {
  VideoJob& job = Job();
  std::lock_guard<std::mutex> lock(job.mutex);
  if (job.worker.joinable() && SameFile(job.path, path)) job.Join();
}

void HouseAdsDefaults::AwaitAll() {
  VideoJob& job = Job();
  std::lock_guard<std::mutex> lock(job.mutex);
  job.Join();
}

std::string HouseAdsDefaults::Folder() { return engine::Application::cachePath() + "/house-ads"; }
std::string HouseAdsDefaults::VideoPath() { return Folder() + "/bellstrike-promo.mp4"; }
std::string HouseAdsDefaults::FullDocumentPath() { return Folder() + "/full-ads.xml"; }
std::string HouseAdsDefaults::FloatDocumentPath() { return Folder() + "/float-ads.xml"; }

std::string HouseAdsDefaults::DocumentText(const std::string& title, const std::string& mediaUrl,
                                           const std::string& storeUrl) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<VideoAdServingTemplate>\n"
         "  <Ad id=\"bellstrike-default\">\n"
         "    <InLine>\n"
         "      <AdSystem>Bellstrike</AdSystem>\n"
         "      <AdTitle>" +
         Escaped(title) +
         "</AdTitle>\n"
         "      <Description>The game's own promotional clip, made at first start.</Description>\n"
         "      <Video>\n"
         "        <Duration>00:00:03</Duration>\n"
         "        <AdID>1</AdID>\n"
         "        <MediaFiles>\n"
         "          <MediaFile delivery=\"progressive\">\n"
         "            <bitrate>1200</bitrate>\n"
         "            <width>" +
         std::to_string(HouseAdsPromoVideo::kWidth) +
         "</width>\n"
         "            <height>" +
         std::to_string(HouseAdsPromoVideo::kHeight) +
         "</height>\n"
         "            <type>video/mp4</type>\n"
         "            <URL>" +
         Escaped(mediaUrl) +
         "</URL>\n"
         "          </MediaFile>\n"
         "        </MediaFiles>\n"
         "        <VideoClicks>\n"
         "          <ClickThrough><URL>" +
         Escaped(storeUrl) +
         "</URL></ClickThrough>\n"
         "        </VideoClicks>\n"
         "      </Video>\n"
         "    </InLine>\n"
         "  </Ad>\n"
         "</VideoAdServingTemplate>\n";
}

void HouseAdsDefaults::EnsureInstalled() {
  std::error_code error;
  std::filesystem::create_directories(Folder(), error);
  if (error) {
    engine::Log::Warning("House ads: cannot make " + Folder() + ": " + error.message());
    return;
  }
  if (!Exists(VideoPath()) && !StartVideo(VideoPath())) return;
  const std::string media = engine::WebRequest::FileUrl(VideoPath());
  const std::string store = engine::Settings::GetString("houseAds.promoStoreUrl");
  const std::pair<std::string, const char*> documents[] = {{FullDocumentPath(), kFullTitle},
                                                           {FloatDocumentPath(), kFloatTitle}};
  for (const auto& [path, title] : documents)
    if (!Exists(path) && !WriteWhole(path, DocumentText(title, media, store)))
      engine::Log::Warning("House ads: cannot write " + path);
}

std::string HouseAdsDefaults::FullDocumentUrl() {
  std::string url = engine::Settings::GetString("houseAds.fullAdsDocumentUrl");
  if (!url.empty()) return url;
  EnsureInstalled();
  return engine::WebRequest::FileUrl(FullDocumentPath());
}

std::string HouseAdsDefaults::FloatDocumentUrl() {
  std::string url = engine::Settings::GetString("houseAds.floatAdsDocumentUrl");
  if (!url.empty()) return url;
  EnsureInstalled();
  return engine::WebRequest::FileUrl(FloatDocumentPath());
}
