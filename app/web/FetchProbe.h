#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/net/WebRequest.h"

// Web requests the browser test starts through the page, to try the browser's request backend with
// the engine's limits against a real server: each is polled once a frame, as game code does.
class FetchProbe {
 public:
  static FetchProbe& instance();
  int Start(const std::string& url, const engine::WebRequestLimits& limits);
  void PollAll();
  // "pending", or "done <status> <bytes> <error>" once finished; "unknown" for another id.
  std::string Result(int id) const;

 private:
  std::map<int, std::unique_ptr<engine::WebRequest>> requests_;
  int next_ = 1;
};
