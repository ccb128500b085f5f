#pragma once
// engine/net: asynchronous web GET requests (libcurl), polled once per frame, with limits on size,
// time and schemes.
//
// A web GET on libcurl's multi interface. The request starts when it is made and never blocks:
// its owner calls Poll once per frame until it reports done, then reads the result; destroying the
// request releases it, finished or not. Only http and https URLs are fetched (plus file: when the
// limits allow it, read at the first Poll without libcurl, regular files only); redirects may lead
// to http and https only. libcurl is opened when the first web URL is fetched; without it a web
// request fails saying so.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/WebRequestLimits.h"

namespace engine {

class WebRequest {
 public:
  explicit WebRequest(const std::string& url, const WebRequestLimits& limits = {});
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // Moves the transfer on as far as it can without waiting; true once it has finished.
  bool Poll();
  bool isDone() const;
  // Empty unless the request failed: a refused URL, a network error, a timeout, a body over the
  // limit, or an HTTP status of 400 or more.
  const std::string& error() const;
  bool succeeded() const { return isDone() && error().empty(); }
  // The HTTP status of the last response (0 before one arrived and for file: URLs).
  long responseCode() const;
  const std::vector<uint8_t>& data() const;
  std::string text() const;
  // Hands the body over without copying it (data() is empty afterwards).
  std::vector<uint8_t> TakeData();
  const std::string& url() const;

  // Schemes are compared without regard to case, as URLs define them.
  static bool IsWebUrl(const std::string& url);   // http:// or https://
  static bool IsFileUrl(const std::string& url);  // file://
  // The file: URL of an absolute path, with every byte that is not plain in a URL percent-encoded.
  static std::string FileUrl(const std::string& absolutePath);
  // The path of a file:// URL with its percent-encoding undone; empty for any other URL, one whose
  // path is not absolute, or one whose encoding would put a NUL in it.
  static std::string FilePath(const std::string& url);

 private:
  struct Transfer;
  std::unique_ptr<Transfer> transfer_;
};

}  // namespace engine
