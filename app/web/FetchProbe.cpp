/*
 * Keeps the page's web requests in one shared map under rising ids, so the exported C functions
 * can pass a plain int. Nothing is erased, so finished requests can still be asked about.
 */
#include "app/web/FetchProbe.h"

#include <emscripten/emscripten.h>

FetchProbe& FetchProbe::instance() {
  static FetchProbe probe;
  return probe;
}

int FetchProbe::Start(const std::string& url, const engine::WebRequestLimits& limits) {
  // The first call stores under 1, returns 1 and leaves 2 for the next.
  requests_[next_] = std::make_unique<engine::WebRequest>(url, limits);
  return next_++;
}

void FetchProbe::PollAll() {
  for (auto& [id, request] : requests_) request->Poll();
}

std::string FetchProbe::Result(int id) const {
  auto it = requests_.find(id);
  if (it == requests_.end()) return "unknown";
  const engine::WebRequest& r = *it->second;
  if (!r.isDone()) return "pending";
  // An empty error text leaves a trailing space, as in "done 200 512 ".
  return "done " + std::to_string(r.responseCode()) + " " + std::to_string(r.data().size()) + " " + r.error();
}

extern "C" {

// A request with the engine's limits but these: the body size, the time limit, the connect timeout
// and the redirects allowed.
EMSCRIPTEN_KEEPALIVE int bellstrike_test_fetch(const char* url, int maxBodyBytes, int timeoutMs, int connectTimeoutMs,
                                               int maxRedirects) {
  engine::WebRequestLimits limits;
  limits.maxBodyBytes = static_cast<size_t>(maxBodyBytes);
  limits.timeoutMs = timeoutMs;
  limits.connectTimeoutMs = connectTimeoutMs;
  limits.maxRedirects = maxRedirects;
  return FetchProbe::instance().Start(url, limits);
}

EMSCRIPTEN_KEEPALIVE const char* bellstrike_test_fetch_result(int id) {
  // Static so the returned pointer outlives the call; the next call overwrites the text, so copy
  // it first.
  static std::string result;
  result = FetchProbe::instance().Result(id);
  return result.c_str();
}
}
