// The browser's web request: emscripten's fetch (an XMLHttpRequest underneath), with the same limits
// and scheme rules as the desktop's: only http and https go out, a body over the size limit is cut
// off and refused, and the whole transfer has the request's time limit. The browser follows
// redirects itself, and only to http and https; it has no separate connect timeout, so the overall
// one bounds that too. file: URLs read the page's own file system when the limits allow them.
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>

#include "engine/net/WebRequest.h"

namespace engine {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// The path of a file: URL (file:///a%20b -> /a b); empty when it names another host or is malformed.
std::string PathOfFileUrl(const std::string& url) {
  std::string rest = url.substr(std::strlen("file://"));
  if (rest.empty() || rest[0] != '/') return "";
  std::string path;
  for (size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == '%') {
      if (i + 2 >= rest.size() || HexValue(rest[i + 1]) < 0 || HexValue(rest[i + 2]) < 0) return "";
      const char byte = static_cast<char>(HexValue(rest[i + 1]) * 16 + HexValue(rest[i + 2]));
      if (byte == '\0') return "";
      path += byte;
      i += 2;
    } else {
      path += rest[i];
    }
  }
  return path;
}

}  // namespace

struct WebRequest::Transfer {
  std::string url;
  WebRequestLimits limits;
  emscripten_fetch_t* fetch = nullptr;
  std::vector<uint8_t> body;
  std::string error;
  long status = 0;
  bool done = false;
  bool oversize = false;

  void Fail(std::string message) {
    error = std::move(message);
    done = true;
  }

  std::string OversizeMessage() const {
    return "Body larger than the limit of " + std::to_string(limits.maxBodyBytes) + " bytes: " + url;
  }

  // Ends the fetch, finished or not. emscripten 3.1.6 frees a running fetch without stopping its
  // XMLHttpRequest, whose handlers would then write into the freed memory: a running one is first
  // cut off from its handlers and aborted here.
  void Close() {
    if (!fetch) return;
    emscripten_fetch_t* f = fetch;
    fetch = nullptr;
    f->userData = nullptr;  // closing a running fetch calls onerror at once; it must find no owner
    EM_ASM({
      var xhr = Fetch.xhrs[$0 - 1];
      if (xhr && xhr.readyState !== 4) {
        xhr.onload = xhr.onerror = xhr.ontimeout = xhr.onprogress = xhr.onreadystatechange = null;
        xhr.abort();
      }
    }, f->id);
    emscripten_fetch_close(f);
  }

  static Transfer* Of(emscripten_fetch_t* f) { return static_cast<Transfer*>(f->userData); }

  static void OnSuccess(emscripten_fetch_t* f) {
    Transfer* t = Of(f);
    if (!t) return;
    t->status = f->status;
    if (f->numBytes > t->limits.maxBodyBytes) {
      t->Fail(t->OversizeMessage());
    } else {
      const auto* bytes = reinterpret_cast<const uint8_t*>(f->data);
      t->body.assign(bytes, bytes + f->numBytes);
      t->done = true;
    }
    t->Close();
  }

  static void OnError(emscripten_fetch_t* f) {
    Transfer* t = Of(f);
    if (!t) return;
    t->status = f->status;
    if (t->oversize)
      t->Fail(t->OversizeMessage());
    else if (f->status >= 400)
      t->Fail("HTTP error " + std::to_string(f->status));
    else if (f->readyState == 4 && f->status == 0)
      t->Fail("Could not fetch (network error, timeout or refused by the browser): " + t->url);
    else
      t->Fail("Could not fetch: " + t->url + (f->statusText[0] ? std::string(" (") + f->statusText + ")" : ""));
    t->Close();
  }

  // The size limit is checked as bytes arrive: what the server announces, then what came so far.
  static void OnProgress(emscripten_fetch_t* f) {
    Transfer* t = Of(f);
    if (!t) return;
    if (f->totalBytes > t->limits.maxBodyBytes || f->dataOffset + f->numBytes > t->limits.maxBodyBytes)
      t->oversize = true;
  }

  void Start() {
    if (IsFileUrl(url) && limits.allowFile) {
      const std::string path = PathOfFileUrl(url);
      std::ifstream in(path, std::ios::binary);
      if (path.empty() || !in) return Fail("Could not read " + url);
      body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      if (body.size() > limits.maxBodyBytes) {
        body.clear();
        return Fail(OversizeMessage());
      }
      done = true;
      return;
    }
    if (!IsWebUrl(url))
      return Fail("Refused URL (only http and https" + std::string(limits.allowFile ? " and file" : "") +
                  " are fetched): " + url);
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.timeoutMSecs = static_cast<unsigned long>(limits.timeoutMs > 0 ? limits.timeoutMs : 0);
    attributes.onsuccess = OnSuccess;
    attributes.onerror = OnError;
    attributes.onprogress = OnProgress;
    attributes.userData = this;
    fetch = emscripten_fetch(&attributes, url.c_str());
    if (!fetch) Fail("Could not start a web request");
  }

  bool Poll() {
    if (!done && oversize) {
      Close();
      Fail(OversizeMessage());
    }
    return done;
  }
};

WebRequest::WebRequest(const std::string& url, const WebRequestLimits& limits) : transfer_(std::make_unique<Transfer>()) {
  transfer_->url = url;
  transfer_->limits = limits;
  transfer_->Start();
}

WebRequest::~WebRequest() { transfer_->Close(); }

bool WebRequest::Poll() { return transfer_->Poll(); }
bool WebRequest::isDone() const { return transfer_->done; }
const std::string& WebRequest::error() const { return transfer_->error; }
long WebRequest::responseCode() const { return transfer_->status; }
const std::vector<uint8_t>& WebRequest::data() const { return transfer_->body; }
std::string WebRequest::text() const { return std::string(transfer_->body.begin(), transfer_->body.end()); }
std::vector<uint8_t> WebRequest::TakeData() { return std::move(transfer_->body); }
const std::string& WebRequest::url() const { return transfer_->url; }

}  // namespace engine
