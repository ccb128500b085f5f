#pragma once
// The house ads that work offline on a fresh machine: two local documents in the cache folder's
// "house-ads" folder pointing at the game's own promotional clip beside them. They are written at
// the first start (and again whenever one is missing); the settings can point at real servers instead.
#include <string>

class HouseAdsDefaults {
 public:
  static constexpr const char* kFullTitle = "Bell Rush";
  static constexpr const char* kFloatTitle = "Hammer Time";

  static std::string Folder();  // <cache folder>/house-ads
  static std::string VideoPath();
  static std::string FullDocumentPath();
  static std::string FloatDocumentPath();

  // Writes what is missing; problems are logged and leave the house ads without a default.
  static void EnsureInstalled();
  // The document URL of a setting, or the file: URL of the local default when the setting is empty.
  static std::string FullDocumentUrl();
  static std::string FloatDocumentUrl();
  // A document in the shape the reader takes, with the values escaped for XML.
  static std::string DocumentText(const std::string& title, const std::string& mediaUrl,
                                  const std::string& storeUrl);
};
