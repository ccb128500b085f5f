#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for tests: a thread that accepts connections on a free port,
// answers each GET from a table of routes and records the paths it was asked for.
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::test {

class LoopbackServer {
 public:
  struct Route {
    int status = 200;
    std::string body;
    int delayMs = 0;             // waits this long before answering (cut short when the server stops)
    std::string location;        // a Location header, for redirects
    bool announceLength = true;  // false: no Content-Length, so the client learns the size only by reading

    static Route Answer(int status, std::string body) {
      Route r;
      r.status = status;
      r.body = std::move(body);
      return r;
    }
    static Route Redirect(std::string to) {
      Route r = Answer(302, "");
      r.location = std::move(to);
      return r;
    }
    Route& Delay(int ms) {
      delayMs = ms;
      return *this;
    }
    Route& WithoutLength() {
      announceLength = false;
      return *this;
    }
  };

  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  void Set(const std::string& path, Route route);
  void Set(const std::string& path, int status, std::string body) {
    Set(path, Route::Answer(status, std::move(body)));
  }
  // http://127.0.0.1:<port><path>
  std::string Url(const std::string& path) const;
  // The paths requested so far, in arrival order.
  std::vector<std::string> Requests() const;
  size_t CountOf(const std::string& path) const;
  void ClearRequests();

 private:
  void Serve();
  void Answer(int connection);

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::map<std::string, Route> routes_;
  std::vector<std::string> requests_;
  std::vector<std::thread> workers_;
  std::thread acceptor_;
};

}  // namespace engine::test
