#include "app/web/FetchProbe.h"

#include <emscripten/emscripten.h>

FetchProbe& FetchProbe::instance() {
  static FetchProbe probe;
  return probe;
}

int FetchProbe::Start(const std::string& url, size_t maxBodyBytes, long timeoutMs) {
  engine::WebRequestLimits limits;
  limits.maxBodyBytes = maxBodyBytes;
  limits.timeoutMs = timeoutMs;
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
  return "done " + std::to_string(r.responseCode()) + " " + std::to_string(r.data().size()) + " " + r.error();
}

extern "C" {

EMSCRIPTEN_KEEPALIVE int bellstrike_test_fetch(const char* url, int maxBodyBytes, int timeoutMs) {
  return FetchProbe::instance().Start(url, static_cast<size_t>(maxBodyBytes), timeoutMs);
}

EMSCRIPTEN_KEEPALIVE const char* bellstrike_test_fetch_result(int id) {
  static std::string result;
  result = FetchProbe::instance().Result(id);
  return result.c_str();
}
}
