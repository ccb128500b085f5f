/*
 * Serves canned HTTP replies on a loopback port, one request per connection. The constructor
 * binds, listens and starts the acceptor thread, which gives each connection a worker thread that
 * reads the request head, records the path and replies. The routes and recorded paths are shared
 * between the test's thread and the workers under mutex_. The waits for connections, request bytes
 * and delays wake often to check stopping_, so destruction need not sit out a long delay.
 */
#include "tests/engine/net/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace engine::test {

LoopbackServer::LoopbackServer() {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener_ < 0) throw std::runtime_error("LoopbackServer: no socket");
  int yes = 1;
  ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;  // any free port
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 16) != 0)
    throw std::runtime_error("LoopbackServer: cannot listen on 127.0.0.1");
  // Port 0 made bind choose, so the real port is read back for Url. It is stored before the
  // acceptor starts, and clients can already connect because listen has succeeded.
  socklen_t length = sizeof address;
  ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  acceptor_ = std::thread([this] { Serve(); });
}

LoopbackServer::~LoopbackServer() {
  // Only the acceptor adds to workers_, so it must end before the vector is walked. The listener
  // closes last because Serve polls it until then.
  stopping_ = true;
  acceptor_.join();
  for (std::thread& w : workers_) w.join();
  ::close(listener_);
}

void LoopbackServer::Set(const std::string& path, Route route) {
  std::lock_guard lock(mutex_);
  routes_[path] = std::move(route);
}

std::string LoopbackServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> LoopbackServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

size_t LoopbackServer::CountOf(const std::string& path) const {
  std::lock_guard lock(mutex_);
  return static_cast<size_t>(std::count(requests_.begin(), requests_.end(), path));
}

void LoopbackServer::ClearRequests() {
  std::lock_guard lock(mutex_);
  requests_.clear();
}

void LoopbackServer::Serve() {
  while (!stopping_) {
    pollfd p{listener_, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    workers_.emplace_back([this, connection] {
      Answer(connection);
      ::close(connection);
    });
  }
}

void LoopbackServer::Answer(int connection) {
  std::string request;
  char buffer[2048];
  while (request.find("\r\n\r\n") == std::string::npos && !stopping_) {
    pollfd p{connection, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
    if (got <= 0) return;
    request.append(buffer, static_cast<size_t>(got));
  }
  // "GET /path HTTP/1.1"
  size_t start = request.find(' ');
  // A missing first space passes npos on to the check below. For "GET /a HTTP/1.1" start is 3 and
  // end is 6, giving "/a".
  size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
  if (end == std::string::npos) return;
  std::string path = request.substr(start + 1, end - start - 1);

  Route route = Route::Answer(404, "not found");
  {
    // The path is recorded before the delay, so a request still waiting already counts. The route
    // is copied, so the delay and sending hold no lock.
    std::lock_guard lock(mutex_);
    requests_.push_back(path);
    if (auto it = routes_.find(path); it != routes_.end()) route = it->second;
  }
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(route.delayMs);
  while (std::chrono::steady_clock::now() < until && !stopping_)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  if (stopping_) return;

  std::string head = "HTTP/1.1 " + std::to_string(route.status) + " Status\r\nConnection: close\r\n";
  if (route.announceLength) head += "Content-Length: " + std::to_string(route.body.size()) + "\r\n";
  if (!route.location.empty()) head += "Location: " + route.location + "\r\n";
  std::string reply = head + "\r\n" + route.body;
  size_t sent = 0;
  while (sent < reply.size()) {
    // MSG_NOSIGNAL turns a client that hung up into an error return instead of a SIGPIPE that
    // would end the test process.
    ssize_t n = ::send(connection, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<size_t>(n);
  }
}

}  // namespace engine::test
