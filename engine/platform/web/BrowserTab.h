#pragma once
#include <string>

namespace engine {

// The browser build's way of opening a link: a new tab, for http and https only (a page has no store
// to hand market: links to). The opened tab gets no handle on the game's page.
class BrowserTab {
 public:
  // False for any other URL (Application::OpenURL, which vetted it already, logs that).
  static bool Open(const std::string& url);
};

}  // namespace engine
