/*
 * Holds one ad of a house-ad document as plain data.
 */
#pragma once
#include <optional>
#include <string>

#include "game/ads/house/InLine.h"

namespace Orlek {

struct Ad {
  std::string id;
  // Empty without an <InLine> element; the qualified type is needed because the member has the
  // same name.
  std::optional<::Orlek::InLine> InLine;
};

}  // namespace Orlek
