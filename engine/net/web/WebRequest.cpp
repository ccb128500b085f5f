// The browser's web request: the page's fetch(), with the desktop's limits and scheme rules. Only
// http and https go out; a body over the size limit is refused as soon as the server announces it
// or the bytes received pass it; the whole transfer has the request's time limit.
// What the browser does not let a page see is bounded as closely as it allows: a page cannot count
// redirects (each hop is hidden from it), so none are followed when the limit is 0 and otherwise the
// browser's own cap of 20 ends a loop; there is no separate connect phase either, so the connect
// timeout bounds the wait for the response to begin (connecting, redirects and the server's first
// answer), which a server that never answers cannot stretch past it.
// file: URLs read the page's own file system when the limits allow them.
#include <emscripten/emscripten.h>

#include <fstream>
#include <iterator>

#include "engine/net/WebRequest.h"

namespace {

// The transfers live on the JavaScript side (Module.bellstrikeRequests) until they are closed; the
// program polls their state and copies the body over once.
// clang-format off
EM_JS(int, bellstrike_request_start, (const char* urlText, double timeoutMs, double connectMs, double maxBytes, int maxRedirects), {
  var all = Module.bellstrikeRequests || (Module.bellstrikeRequests = { next: 1, live: {} });
  var id = all.next++;
  var r = { done: false, status: 0, kind: 'running', body: null, controller: new AbortController(), timers: [] };
  all.live[id] = r;
  var finish = function (status, kind, body) {
    if (r.done) return;
    r.done = true;
    r.status = status;
    r.kind = kind;
    r.body = body || null;
    r.timers.forEach(clearTimeout);
    if (kind !== 'ok') r.controller.abort();
  };
  r.finish = finish;
  if (timeoutMs > 0) r.timers.push(setTimeout(function () { finish(r.status, 'timeout'); }, timeoutMs));
  var connectTimer = connectMs > 0 ? setTimeout(function () { finish(0, 'connect'); }, connectMs) : 0;
  r.timers.push(connectTimer);
  var options = { redirect: maxRedirects > 0 ? 'follow' : 'error', credentials: 'omit', signal: r.controller.signal };
  fetch(UTF8ToString(urlText), options).then(function (response) {
    clearTimeout(connectTimer);
    if (r.done) return;
    r.status = response.status;
    var scheme = new URL(response.url).protocol;
    if (scheme !== 'http:' && scheme !== 'https:') return finish(0, 'scheme');
    if (response.status >= 400) return finish(response.status, 'http');
    var announced = Number(response.headers.get('Content-Length'));
    if (announced > maxBytes) return finish(response.status, 'oversize');
    if (!response.body) return finish(response.status, 'ok', new Uint8Array(0));
    var reader = response.body.getReader();
    var chunks = [];
    var total = 0;
    var next = function () {
      return reader.read().then(function (part) {
        if (r.done) return;
        if (part.done) {
          var body = new Uint8Array(total);
          var at = 0;
          chunks.forEach(function (c) { body.set(c, at); at += c.length; });
          return finish(response.status, 'ok', body);
        }
        total += part.value.length;
        if (total > maxBytes) return finish(response.status, 'oversize');
        chunks.push(part.value);
        return next();
      });
    };
    return next();
  }).catch(function () { finish(r.status, 'network'); });
  return id;
});

// 0 while running; then 1 for a whole body, or what ended it: 2 an HTTP error, 3 the size limit,
// 4 the time limit, 5 no answer within the connect timeout, 6 a redirect to another scheme,
// 7 the network (refused, reset, too many redirects, blocked by the browser).
EM_JS(int, bellstrike_request_state, (int id), {
  var r = Module.bellstrikeRequests.live[id];
  if (!r || !r.done) return 0;
  return { ok: 1, http: 2, oversize: 3, timeout: 4, connect: 5, scheme: 6, network: 7 }[r.kind] || 7;
});

EM_JS(int, bellstrike_request_status, (int id), { var r = Module.bellstrikeRequests.live[id]; return r ? r.status : 0; });

EM_JS(double, bellstrike_request_size, (int id), {
  var r = Module.bellstrikeRequests.live[id];
  return r && r.body ? r.body.length : 0;
});

EM_JS(void, bellstrike_request_copy, (int id, uint8_t* to), {
  var r = Module.bellstrikeRequests.live[id];
  if (r && r.body) HEAPU8.set(r.body, to);
  if (r) r.body = null;
});

// Stops a running transfer (its callbacks then find it finished) and forgets it.
EM_JS(void, bellstrike_request_close, (int id), {
  var r = Module.bellstrikeRequests.live[id];
  if (!r) return;
  r.finish(r.status, 'closed');
  delete Module.bellstrikeRequests.live[id];
});
// clang-format on

}  // namespace

namespace engine {

struct WebRequest::Transfer {
  std::string url;
  WebRequestLimits limits;
  int id = 0;
  std::vector<uint8_t> body;
  std::string error;
  long status = 0;
  bool done = false;

  void Fail(std::string message) {
    error = std::move(message);
    done = true;
  }

  void Close() {
    if (id) bellstrike_request_close(id);
    id = 0;
  }

  void Start() {
    if (IsFileUrl(url) && limits.allowFile) {
      const std::string path = FilePath(url);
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
    id = bellstrike_request_start(url.c_str(), static_cast<double>(limits.timeoutMs),
                                  static_cast<double>(limits.connectTimeoutMs),
                                  static_cast<double>(limits.maxBodyBytes), limits.maxRedirects);
  }

  std::string OversizeMessage() const {
    return "Body larger than the limit of " + std::to_string(limits.maxBodyBytes) + " bytes: " + url;
  }

  bool Poll() {
    if (done || !id) return done;
    const int state = bellstrike_request_state(id);
    if (state == 0) return false;
    status = bellstrike_request_status(id);
    switch (state) {
      case 1:
        body.resize(static_cast<size_t>(bellstrike_request_size(id)));
        bellstrike_request_copy(id, body.data());
        done = true;
        break;
      case 2: Fail("HTTP error " + std::to_string(status)); break;
      case 3: Fail(OversizeMessage()); break;
      case 4: Fail("Timed out after " + std::to_string(limits.timeoutMs) + " ms: " + url); break;
      case 5:
        Fail("Could not fetch: no answer within the connect timeout of " + std::to_string(limits.connectTimeoutMs) +
             " ms: " + url);
        break;
      case 6: Fail("Refused redirect (only http and https are followed): " + url); break;
      default: Fail("Could not fetch (network error, too many redirects or refused by the browser): " + url);
    }
    Close();
    return true;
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
