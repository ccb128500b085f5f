/*
 * Carries out one fetch per WebRequest, over libcurl or straight from a local file. The
 * constructor fills a Transfer and calls Start, which refuses the URL, marks a file for reading or
 * sets up the libcurl handles. Poll then does the work: it reads the file in one go, or lets
 * libcurl run, with OnBody collecting bytes and Finish recording the outcome. Failures end up in
 * error with done set, and the accessors simply read that Transfer. The table of libcurl functions
 * is shared by the whole process.
 */
#include "engine/net/WebRequest.h"

#include <curl/curl.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string_view>

namespace engine {

namespace {

// libcurl and the thirty libraries it brings (TLS, Kerberos, LDAP, SSH...) are mapped only once a
// web URL is first fetched: most runs read only local files, and every mapped library costs memory.
struct Curl {
  // Taking each type from curl's own header keeps the pointers' signatures in step with the
  // functions they stand for.
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_multi_init) multi_init = nullptr;
  decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&curl_multi_perform) multi_perform = nullptr;
  decltype(&curl_multi_info_read) multi_info_read = nullptr;
  decltype(&curl_multi_strerror) multi_strerror = nullptr;
  decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
  std::string error;  // why libcurl could not be used; empty when it can

  template <typename F>
  void Find(void* library, F& function, const char* name) {
    // Only the first missing name is kept in error; callers must check error before using any
    // pointer here.
    function = reinterpret_cast<F>(dlsym(library, name));
    if (!function && error.empty()) error = std::string("libcurl lacks ") + name;
  }
};

// The outcome, failure included, is kept for the life of the process: a library that could not be
// opened is not tried again. Threads arriving during the first call wait for it.
const Curl& LoadCurl() {
  static Curl curl;
  static std::once_flag once;
  std::call_once(once, [] {
    // Never closed: libcurl keeps global state (and threads of its resolver) for the process.
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      // dlerror may return null, so the library's name serves as the reason then.
      const char* why = dlerror();
      curl.error = std::string("libcurl is not installed (") + (why ? why : "libcurl.so.4") + ")";
      return;
    }
    curl.Find(library, curl.global_init, "curl_global_init");
    curl.Find(library, curl.easy_init, "curl_easy_init");
    curl.Find(library, curl.easy_setopt, "curl_easy_setopt");
    curl.Find(library, curl.easy_getinfo, "curl_easy_getinfo");
    curl.Find(library, curl.easy_strerror, "curl_easy_strerror");
    curl.Find(library, curl.easy_cleanup, "curl_easy_cleanup");
    curl.Find(library, curl.multi_init, "curl_multi_init");
    curl.Find(library, curl.multi_add_handle, "curl_multi_add_handle");
    curl.Find(library, curl.multi_remove_handle, "curl_multi_remove_handle");
    curl.Find(library, curl.multi_perform, "curl_multi_perform");
    curl.Find(library, curl.multi_info_read, "curl_multi_info_read");
    curl.Find(library, curl.multi_strerror, "curl_multi_strerror");
    curl.Find(library, curl.multi_cleanup, "curl_multi_cleanup");
    // global_init may be called only when every lookup succeeded, and it has to run before any
    // handle is made.
    if (curl.error.empty() && curl.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) curl.error = "libcurl did not start";
  });
  return curl;
}

}  // namespace

// State of one request. libcurl holds the address of this object and of curlError, so it must stay
// in place while the handles live; WebRequest keeps it on the heap.
struct WebRequest::Transfer {
  std::string url;
  WebRequestLimits limits;
  const Curl* curl = nullptr;  // null for a file: URL, which is read without libcurl
  bool readPending = false;    // a file: URL read at the first Poll, as a transfer would finish
  CURL* easy = nullptr;
  CURLM* multi = nullptr;
  std::vector<uint8_t> body;
  std::string error;
  char curlError[CURL_ERROR_SIZE] = {};
  long status = 0;
  bool done = false;
  // Marks a stop that OnBody asked for, which libcurl itself reports as a plain write error.
  bool oversize = false;

  // Called by libcurl from within multi_perform, once for each piece of the body. The check comes
  // before the insert, so the body never exceeds the limit: with 1,048,000 bytes held and a limit
  // of 1,048,576, a piece of 1,000 is refused whole.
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
    // Read before the outcome is judged, so a failed transfer still reports the last HTTP status.
    curl->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    // Must precede the general error branch, or the deliberate stop would be described as a write
    // failure.
    if (oversize || code == CURLE_FILESIZE_EXCEEDED) {
      body.clear();
      body.shrink_to_fit();
      error = OversizeMessage();
    } else if (code != CURLE_OK) {
      error = curl->easy_strerror(code);
      if (curlError[0] != '\0') error += std::string(": ") + curlError;
    } else if (status >= 400) {
      // The body of an error reply is kept and stays readable through data().
      error = "HTTP error " + std::to_string(status);
    }
  }

  void Start() {
    const bool file = IsFileUrl(url);
    // A file: URL without allowFile falls into the same refusal as an unknown scheme.
    if (!IsWebUrl(url) && !(file && limits.allowFile)) {
      Fail("Refused URL (only http and https" + std::string(limits.allowFile ? " and file" : "") +
           " are fetched): " + url);
      return;
    }
    if (file) {
      readPending = true;
      return;
    }
    const Curl& library = LoadCurl();
    if (!library.error.empty()) {
      Fail("Could not start a web request: " + library.error);
      return;
    }
    // Set only once the library is known to be usable; the handles are still null before this, so
    // the destructor makes no call through a null table.
    curl = &library;
    easy = curl->easy_init();
    multi = curl->multi_init();
    // If just one of the two was made, the destructor releases it.
    if (!easy || !multi) {
      Fail("Could not start a web request");
      return;
    }
    curl->easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Start has checked the first URL only; redirect targets do not pass through IsWebUrl.
    curl->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl->easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(limits.maxRedirects));
    curl->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    // Covers the entire transfer, so the connect timeout runs inside it and does not add to it.
    curl->easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits.timeoutMs);
    // Stops a body whose announced length is too large; OnBody handles one with no announced
    // length.
    curl->easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
    curl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // timeouts without signals, safe beside other threads
    curl->easy_setopt(easy, CURLOPT_USERAGENT, "Bellstrike/" BELLSTRIKE_VERSION);
    curl->easy_setopt(easy, CURLOPT_ERRORBUFFER, curlError);
    curl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl->easy_setopt(easy, CURLOPT_WRITEDATA, this);
    // No bytes move yet: that happens when Poll calls multi_perform.
    curl->multi_add_handle(multi, easy);
  }

  // A local file, read whole within the size limit. Only regular files: a device or a pipe could
  // block or never end.
  void ReadFile() {
    // Both flags are set first, so each early return below leaves a finished request.
    readPending = false;
    done = true;
    const std::string path = FilePath(url);
    if (path.empty()) {
      error = "Bad file: URL: " + url;
      return;
    }
    // O_NONBLOCK keeps open from waiting on a pipe that has no writer; the type can be checked
    // only afterwards.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
      error = "Cannot open " + path + ": " + std::strerror(errno);
      return;
    }
    struct stat info{};
    // Asking the open descriptor, not the path, ensures that the file checked is the file read.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
      close(fd);
      error = "Not a regular file: " + path;
      return;
    }
    if (static_cast<uint64_t>(info.st_size) > limits.maxBodyBytes) {
      close(fd);
      error = OversizeMessage();
      return;
    }
    // The reported size is only a first guess; have counts the bytes really read.
    body.resize(static_cast<size_t>(info.st_size));
    size_t have = 0;
    // The file may grow or shrink while it is read: no more than the limit is taken either way.
    for (;;) {
      if (have == body.size()) {
        if (body.size() > limits.maxBodyBytes) break;
        // Room for one byte past the limit tells a file of exactly the limit from a longer one. A
        // 100-byte file fills its buffer, grows it to 4,196, reads 0 and is cut back to 100.
        body.resize(std::min(limits.maxBodyBytes + 1, body.size() + 4096));
        if (have == body.size()) break;
      }
      const ssize_t n = read(fd, body.data() + have, body.size() - have);
      // A signal interrupted the read before any data came, so it is simply repeated.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        error = "Cannot read " + path + ": " + std::strerror(errno);
        break;
      }
      if (n == 0) break;
      have += static_cast<size_t>(n);
    }
    close(fd);
    // Drops the unused room, also when the file turned out shorter than reported.
    body.resize(have);
    if (error.empty() && have > limits.maxBodyBytes) error = OversizeMessage();
    if (!error.empty()) {
      body.clear();
      body.shrink_to_fit();
    }
  }

  bool Poll() {
    if (done) return true;
    if (readPending) {
      ReadFile();
      return true;
    }
    // The count is not used: completion is taken from the message queue, which also carries the
    // result code.
    int running = 0;
    if (CURLMcode m = curl->multi_perform(multi, &running); m != CURLM_OK) {
      Fail(curl->multi_strerror(m));
      return true;
    }
    int queued = 0;
    while (CURLMsg* msg = curl->multi_info_read(multi, &queued))
      if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy) Finish(msg->data.result);
    return done;
  }

  // libcurl wants this order: detach the easy handle, free it, then free the multi handle.
  ~Transfer() {
    if (multi && easy) curl->multi_remove_handle(multi, easy);
    if (easy) curl->easy_cleanup(easy);
    if (multi) curl->multi_cleanup(multi);
  }
};

WebRequest::WebRequest(const std::string& url, const WebRequestLimits& limits)
    : transfer_(std::make_unique<Transfer>()) {
  transfer_->url = url;
  transfer_->limits = limits;
  // Needs url and limits in place. A refusal is visible at once: isDone() is true before the first
  // Poll.
  transfer_->Start();
}

// Defined here because unique_ptr needs the complete Transfer to delete it.
WebRequest::~WebRequest() = default;

bool WebRequest::Poll() { return transfer_->Poll(); }
bool WebRequest::isDone() const { return transfer_->done; }
const std::string& WebRequest::error() const { return transfer_->error; }
long WebRequest::responseCode() const { return transfer_->status; }
const std::vector<uint8_t>& WebRequest::data() const { return transfer_->body; }
std::string WebRequest::text() const { return std::string(transfer_->body.begin(), transfer_->body.end()); }
// Meant for a finished request: taken earlier, later bytes would start a new body and the size
// limit would count from zero again.
std::vector<uint8_t> WebRequest::TakeData() { return std::move(transfer_->body); }
const std::string& WebRequest::url() const { return transfer_->url; }

}  // namespace engine
