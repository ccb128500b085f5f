#pragma once
// The house ads that work offline on a fresh machine: two local documents in the cache folder's
// "house-ads" folder pointing at the game's own promotional clip beside them. They are written at
// the first start (and again whenever one is missing); the settings can point at real servers instead.
// The clip takes a few hundred milliseconds to encode, so it is made on a worker thread and waited
// for only when a house ad loads it; a game closed before then stops the worker and makes it later.
#include <string>

class HouseAdsDefaults {
 public:
  static constexpr const char* kFullTitle = "Bell Rush";
  static constexpr const char* kFloatTitle = "Hammer Time";

  static std::string Folder();  // <cache folder>/house-ads
  static std::string VideoPath();
  static std::string FullDocumentPath();
  static std::string FloatDocumentPath();

  // Writes what is missing (the clip on the worker); problems are logged and leave the house ads
  // without a default.
  static void EnsureInstalled();
  // Waits for the clip at `path` when the worker is still making it, and says whether it failed.
  // Any other path returns at once. Call before reading the clip.
  static void AwaitVideo(const std::string& path);
  // Waits for any clip in the making (tests, before they change folders).
  static void AwaitAll();
  // The document URL of a setting, or the file: URL of the local default when the setting is empty.
  static std::string FullDocumentUrl();
  static std::string FloatDocumentUrl();
  // A document in the shape the reader takes, with the values escaped for XML.
  static std::string DocumentText(const std::string& title, const std::string& mediaUrl,
                                  const std::string& storeUrl);
};
