/*
 * Builds the ad network's settings from the stored "adNetwork" keys. FromSettings starts with the
 * struct's own defaults and hands each one to a small reader as the fallback, so defaults live in
 * one place, and the readers bring values into range.
 */
#include "sdk/ads/AdNetworkSettings.h"

#include <algorithm>
#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"

namespace sdk {
namespace {

using engine::Settings;

double Rate(const std::string& key, double fallback) { return std::clamp(Settings::GetNumber(key, fallback), 0.0, 1.0); }
double Seconds(const std::string& key, double fallback) { return std::max(0.0, Settings::GetNumber(key, fallback)); }

// An absent key falls back silently; only a name that is present but unknown is logged.
MediationErrorCode Code(const std::string& key, MediationErrorCode fallback) {
  if (!Settings::Has(key)) return fallback;
  std::string name = Settings::GetString(key);
  if (auto code = MediationErrorCodeFromName(name)) return *code;
  engine::Log::Warning("adNetwork: unknown error code '" + name + "' in " + key + "; using " +
                       MediationErrorCodeName(fallback));
  return fallback;
}

}  // namespace

AdNetworkSettings AdNetworkSettings::FromSettings() {
  AdNetworkSettings s;
  s.initDelaySeconds = Seconds("adNetwork.initDelaySeconds", s.initDelaySeconds);
  s.fillRate = Rate("adNetwork.fillRate", s.fillRate);
  s.loadDelaySeconds = Seconds("adNetwork.loadDelaySeconds", s.loadDelaySeconds);
  s.loadErrorCode = Code("adNetwork.loadErrorCode", s.loadErrorCode);
  s.displayFailRate = Rate("adNetwork.displayFailRate", s.displayFailRate);
  s.displayErrorCode = Code("adNetwork.displayErrorCode", s.displayErrorCode);
  s.interstitialSeconds = Seconds("adNetwork.interstitialSeconds", s.interstitialSeconds);
  s.rewardedSeconds = Seconds("adNetwork.rewardedSeconds", s.rewardedSeconds);
  // Read without Seconds, which would turn a negative value, meaning no automatic close, into 0.
  s.autoCloseSeconds = Settings::GetNumber("adNetwork.autoCloseSeconds", s.autoCloseSeconds);
  // Clamped before the cast because converting an out-of-range double to uint32_t is undefined; -5
  // becomes 0.
  s.seed = static_cast<uint32_t>(std::clamp(Settings::GetNumber("adNetwork.seed", s.seed), 0.0, 4294967295.0));
  return s;
}

}  // namespace sdk
