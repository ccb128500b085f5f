#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <cctype>
#include <cstdio>
#include <mutex>
#include <string_view>

namespace engine {

namespace {

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

struct WebRequest::Transfer {
  std::string url;
  WebRequestLimits limits;
  CURL* easy = nullptr;
  CURLM* multi = nullptr;
  std::vector<uint8_t> body;
  std::string error;
  char curlError[CURL_ERROR_SIZE] = {};
  long status = 0;
  bool done = false;
  bool oversize = false;

  static size_t OnBody(char* bytes, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    const size_t n = size * count;
    if (t->body.size() + n > t->limits.maxBodyBytes) {
      t->oversize = true;
      return 0;  // makes curl stop with a write error
    }
    t->body.insert(t->body.end(), bytes, bytes + n);
    return n;
  }

  void Fail(std::string message) {
    error = std::move(message);
    done = true;
  }

  std::string OversizeMessage() const {
    return "Body larger than the limit of " + std::to_string(limits.maxBodyBytes) + " bytes: " + url;
  }

  void Finish(CURLcode code) {
    done = true;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    if (oversize || code == CURLE_FILESIZE_EXCEEDED) {
      body.clear();
      body.shrink_to_fit();
      error = OversizeMessage();
    } else if (code != CURLE_OK) {
      error = curl_easy_strerror(code);
      if (curlError[0] != '\0') error += std::string(": ") + curlError;
    } else if (status >= 400) {
      error = "HTTP error " + std::to_string(status);
    }
  }

  void Start() {
    const bool file = IsFileUrl(url);
    if (!IsWebUrl(url) && !(file && limits.allowFile)) {
      Fail("Refused URL (only http and https" + std::string(limits.allowFile ? " and file" : "") +
           " are fetched): " + url);
      return;
    }
    InitCurlOnce();
    easy = curl_easy_init();
    multi = curl_multi_init();
    if (!easy || !multi) {
      Fail("Could not start a web request");
      return;
    }
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, file ? "file" : "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(limits.maxRedirects));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits.timeoutMs);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // timeouts without signals, safe beside other threads
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Bellstrike/" BELLSTRIKE_VERSION);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, curlError);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_multi_add_handle(multi, easy);
  }

  bool Poll() {
    if (done) return true;
    int running = 0;
    if (CURLMcode m = curl_multi_perform(multi, &running); m != CURLM_OK) {
      Fail(curl_multi_strerror(m));
      return true;
    }
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued))
      if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy) Finish(msg->data.result);
    return done;
  }

  ~Transfer() {
    if (multi && easy) curl_multi_remove_handle(multi, easy);
    if (easy) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
  }
};

WebRequest::WebRequest(const std::string& url, const WebRequestLimits& limits)
    : transfer_(std::make_unique<Transfer>()) {
  transfer_->url = url;
  transfer_->limits = limits;
  transfer_->Start();
}

WebRequest::~WebRequest() = default;

bool WebRequest::Poll() { return transfer_->Poll(); }
bool WebRequest::isDone() const { return transfer_->done; }
const std::string& WebRequest::error() const { return transfer_->error; }
long WebRequest::responseCode() const { return transfer_->status; }
const std::vector<uint8_t>& WebRequest::data() const { return transfer_->body; }
std::string WebRequest::text() const { return std::string(transfer_->body.begin(), transfer_->body.end()); }
std::vector<uint8_t> WebRequest::TakeData() { return std::move(transfer_->body); }
const std::string& WebRequest::url() const { return transfer_->url; }

}  // namespace engine
