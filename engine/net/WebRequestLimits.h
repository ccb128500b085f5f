#pragma once
#include <cstddef>

namespace engine {

// Bounds of one web request: a slow or hostile server can cost at most this much time and memory.
struct WebRequestLimits {
  long connectTimeoutMs = 10000;
  long timeoutMs = 30000;  // the whole transfer, redirects included
  size_t maxBodyBytes = 1u << 20;
  int maxRedirects = 3;
  // file: URLs are refused unless the caller asks for them: only a URL that a local setting names
  // may read a local file, never one that came from the network.
  bool allowFile = false;
};

}  // namespace engine
