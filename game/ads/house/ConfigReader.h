#pragma once
#include <memory>
#include <string>

#include "game/ads/house/VideoAdServingTemplate.h"

namespace Orlek {

// Reads house-ad documents. Only the elements and attributes of the document model are read, by
// their exact names and in no XML namespace; anything else is skipped at any depth without a message.
class ConfigReader {
 public:
  // The document read from `text`; null, with `error` holding the XML library's message on one line,
  // when the text is not well-formed XML (libxml2 without recovery, network, entities or DTDs; a
  // document type declaration is refused, and the text is read as UTF-8), its root is not VideoAdServingTemplate or an integer field does not
  // hold a decimal integer (optional sign, white space around it allowed, 32 bits).
  static std::shared_ptr<VideoAdServingTemplate> GetConfig(const std::string& text, std::string& error);

  // The last document read successfully; a failed read leaves it as it was.
  static inline std::shared_ptr<VideoAdServingTemplate> lastConfig;
};

}  // namespace Orlek
