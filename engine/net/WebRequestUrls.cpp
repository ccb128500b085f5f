// What a URL is and the file it names: shared by the desktop and the browser backends.
#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/net/WebRequest.h"

namespace engine {

namespace {

bool StartsWithIgnoringCase(const std::string& text, std::string_view prefix) {
  if (text.size() <= prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

bool WebRequest::IsWebUrl(const std::string& url) {
  return StartsWithIgnoringCase(url, "http://") || StartsWithIgnoringCase(url, "https://");
}

bool WebRequest::IsFileUrl(const std::string& url) { return StartsWithIgnoringCase(url, "file://"); }

std::string WebRequest::FileUrl(const std::string& absolutePath) {
  std::string out = "file://";
  for (unsigned char c : absolutePath) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      // Room for the percent sign, two digits and the closing NUL.
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

std::string WebRequest::FilePath(const std::string& url) {
  if (!IsFileUrl(url)) return "";
  const std::string encoded = url.substr(7);
  if (encoded.empty() || encoded[0] != '/') return "";
  std::string path;
  for (size_t i = 0; i < encoded.size(); ++i) {
    if (encoded[i] != '%') {
      path += encoded[i];
      continue;
    }
    // Catches an escape cut short, such as "/%4", and guarantees stoi two hex digits, so it cannot
    // throw.
    if (i + 2 >= encoded.size() || !std::isxdigit(static_cast<unsigned char>(encoded[i + 1])) ||
        !std::isxdigit(static_cast<unsigned char>(encoded[i + 2])))
      return "";
    const char byte = static_cast<char>(std::stoi(encoded.substr(i + 1, 2), nullptr, 16));
    // A NUL would end the path early once it is passed on as a C string.
    if (byte == '\0') return "";
    path += byte;
    // Skips the two digits; the loop's own step passes the percent sign.
    i += 2;
  }
  return path;
}

}  // namespace engine
