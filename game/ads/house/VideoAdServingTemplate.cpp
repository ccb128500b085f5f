/*
 * Answers questions about a parsed document by walking its optional parts from the outside in,
 * giving an empty string or false at the first missing one, so a partly filled document can be
 * queried.
 */
#include "game/ads/house/VideoAdServingTemplate.h"

namespace Orlek {

std::string VideoAdServingTemplate::GetImpressionLink() const {
  if (!Ad || !Ad->InLine || !Ad->InLine->Impression) return "";
  return Ad->InLine->Impression->URL;
}

std::string VideoAdServingTemplate::GetTrackingLink(const std::string& eventName) const {
  if (!Ad || !Ad->InLine) return "";
  return Ad->InLine->GetAdsTrackingLink(eventName);
}

std::string VideoAdServingTemplate::GetVideoClickURL() const {
  if (!Ad || !Ad->InLine) return "";
  return Ad->InLine->GetVideoClickURL();
}

bool VideoAdServingTemplate::IsUsable() const {
  if (!Ad || !Ad->InLine || !Ad->InLine->Video) return false;
  const Video& video = *Ad->InLine->Video;
  // The impression and tracking links are not required here: a document without them still counts
  // as usable.
  return !video.MediaFiles.empty() && !video.VideoClicks.empty();
}

}  // namespace Orlek
