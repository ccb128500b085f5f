// The file path a file:// URL names, shared by the desktop and the browser backends.
#include <cctype>
#include <string>

#include "engine/net/WebRequest.h"

namespace engine {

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
    if (i + 2 >= encoded.size() || !std::isxdigit(static_cast<unsigned char>(encoded[i + 1])) ||
        !std::isxdigit(static_cast<unsigned char>(encoded[i + 2])))
      return "";
    const char byte = static_cast<char>(std::stoi(encoded.substr(i + 1, 2), nullptr, 16));
    if (byte == '\0') return "";
    path += byte;
    i += 2;
  }
  return path;
}

}  // namespace engine
