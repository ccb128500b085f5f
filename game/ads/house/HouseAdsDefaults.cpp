#include "game/ads/house/HouseAdsDefaults.h"

#include <filesystem>
#include <fstream>
#include <system_error>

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

}  // namespace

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
  if (!Exists(VideoPath())) {
    const std::string partial = VideoPath() + ".part.mp4";
    std::string why;
    if (!HouseAdsPromoVideo::Write(partial, why)) {
      engine::Log::Warning("House ads: cannot make the promotional video: " + why);
      std::filesystem::remove(partial, error);
      return;
    }
    std::filesystem::rename(partial, VideoPath(), error);
    if (error) engine::Log::Warning("House ads: cannot place the promotional video: " + error.message());
  }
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
