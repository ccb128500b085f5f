/*
 * Checks a link's scheme and passes http and https addresses to the page's window.open.
 */
#include "engine/platform/web/BrowserTab.h"

#include <emscripten/emscripten.h>

#include <cctype>
#include <string_view>

namespace engine {

namespace {

bool StartsWithIgnoringCase(const std::string& text, std::string_view prefix) {
  if (text.size() <= prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

bool BrowserTab::Open(const std::string& url) {
  if (!StartsWithIgnoringCase(url, "http://") && !StartsWithIgnoringCase(url, "https://")) return false;
  EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer'); }, url.c_str());
  // Means the request was made; the browser may still block the tab.
  return true;
}

}  // namespace engine
