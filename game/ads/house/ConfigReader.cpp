#include "game/ads/house/ConfigReader.h"

#include <cstring>
#include <limits>
#include <pugixml.hpp>

namespace Orlek {

namespace {

// An element belongs to no namespace when it has no prefix and no default namespace is in scope.
bool InNoNamespace(pugi::xml_node node) {
  for (pugi::xml_node n = node; n && n.type() == pugi::node_element; n = n.parent())
    if (pugi::xml_attribute xmlns = n.attribute("xmlns")) return xmlns.value()[0] == '\0';
  return true;
}

bool Named(pugi::xml_node node, const char* name) {
  return node.type() == pugi::node_element && std::strcmp(node.name(), name) == 0 && InNoNamespace(node);
}

// The element's own text, CDATA sections included.
std::string TextOf(pugi::xml_node node) {
  std::string text;
  for (pugi::xml_node child : node.children())
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
  return text;
}

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool ParseInt32(const std::string& text, int32_t& out) {
  size_t begin = 0, end = text.size();
  while (begin < end && IsXmlSpace(text[begin])) ++begin;
  while (end > begin && IsXmlSpace(text[end - 1])) --end;
  bool negative = false;
  if (begin < end && (text[begin] == '+' || text[begin] == '-')) negative = text[begin++] == '-';
  if (begin == end) return false;
  int64_t value = 0;
  for (size_t i = begin; i < end; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
    if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return false;
  }
  if (negative) value = -value;
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
    return false;
  out = static_cast<int32_t>(value);
  return true;
}

// Applies the mapping table; stops at the first integer that does not read.
class Mapper {
 public:
  explicit Mapper(const std::string& source) : source_(source) {}
  std::string error;

  bool Document(pugi::xml_node root, VideoAdServingTemplate& doc) {
    for (pugi::xml_node n : root.children())
      if (Named(n, "Ad") && !ReadAd(n, doc.Ad.emplace())) return false;
    return true;
  }

 private:
  bool Integer(pugi::xml_node node, int32_t& out) {
    const std::string text = TextOf(node);
    if (ParseInt32(text, out)) return true;
    error = "XML error: <" + std::string(node.name()) + "> holds \"" + text.substr(0, 40) +
            "\", which is not an integer (" + Where(node) + ")";
    return false;
  }

  std::string Where(pugi::xml_node node) const {
    const ptrdiff_t offset = node.offset_debug();
    int line = 1, column = 1;
    for (ptrdiff_t i = 0; i < offset && i < static_cast<ptrdiff_t>(source_.size()); ++i) {
      if (source_[static_cast<size_t>(i)] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
  }

  bool ReadAd(pugi::xml_node node, Ad& ad) {
    if (pugi::xml_attribute id = node.attribute("id")) ad.id = id.value();
    for (pugi::xml_node n : node.children())
      if (Named(n, "InLine") && !ReadInLine(n, ad.InLine.emplace())) return false;
    return true;
  }

  bool ReadInLine(pugi::xml_node node, InLine& inLine) {
    for (pugi::xml_node n : node.children()) {
      if (Named(n, "AdSystem")) {
        inLine.AdSystem = TextOf(n);
      } else if (Named(n, "AdTitle")) {
        inLine.AdTitle = TextOf(n);
      } else if (Named(n, "Description")) {
        inLine.Description = TextOf(n);
      } else if (Named(n, "Impression")) {
        Impression& impression = inLine.Impression.emplace();
        for (pugi::xml_node u : n.children())
          if (Named(u, "URL")) impression.URL = TextOf(u);
      } else if (Named(n, "Video")) {
        if (!ReadVideo(n, inLine.Video.emplace())) return false;
      } else if (Named(n, "TrackingEvents")) {
        for (pugi::xml_node t : n.children())
          if (Named(t, "Tracking")) ReadTracking(t, inLine.TrackingEvents.emplace_back());
      }
    }
    return true;
  }

  static void ReadTracking(pugi::xml_node node, Tracking& tracking) {
    if (pugi::xml_attribute event = node.attribute("event")) tracking.eventName = std::string(event.value());
    for (pugi::xml_node u : node.children())
      if (Named(u, "URL")) tracking.URL = TextOf(u);
  }

  bool ReadVideo(pugi::xml_node node, Video& video) {
    for (pugi::xml_node n : node.children()) {
      if (Named(n, "Duration")) {
        video.Duration = TextOf(n);
      } else if (Named(n, "AdID")) {
        if (!Integer(n, video.AdID)) return false;
      } else if (Named(n, "MediaFiles")) {
        for (pugi::xml_node m : n.children())
          if (Named(m, "MediaFile") && !ReadMediaFile(m, video.MediaFiles.emplace_back())) return false;
      } else if (Named(n, "VideoClicks")) {
        for (pugi::xml_node c : n.children()) {
          if (!Named(c, "ClickThrough")) continue;
          ClickThrough& click = video.VideoClicks.emplace_back();
          for (pugi::xml_node u : c.children())
            if (Named(u, "URL")) click.URL = TextOf(u);
        }
      }
    }
    return true;
  }

  bool ReadMediaFile(pugi::xml_node node, MediaFile& file) {
    if (pugi::xml_attribute delivery = node.attribute("delivery")) file.delivery = delivery.value();
    for (pugi::xml_node n : node.children()) {
      bool ok = true;
      if (Named(n, "bitrate")) {
        ok = Integer(n, file.bitrate);
      } else if (Named(n, "width")) {
        ok = Integer(n, file.width);
      } else if (Named(n, "height")) {
        ok = Integer(n, file.height);
      } else if (Named(n, "type")) {
        file.type = TextOf(n);
      } else if (Named(n, "URL")) {
        file.URL = TextOf(n);
      }
      if (!ok) return false;
    }
    return true;
  }

  const std::string& source_;
};

}  // namespace

std::shared_ptr<VideoAdServingTemplate> ConfigReader::GetConfig(const std::string& text, std::string& error) {
  pugi::xml_document xml;
  const pugi::xml_parse_result parsed = xml.load_buffer(text.data(), text.size());
  if (!parsed) {
    error = std::string("XML error: ") + parsed.description() + " at offset " + std::to_string(parsed.offset);
    return nullptr;
  }
  pugi::xml_node root;
  int roots = 0;
  for (pugi::xml_node n : xml.children())
    if (n.type() == pugi::node_element && roots++ == 0) root = n;
  if (roots > 1) {
    error = "XML error: more than one root element";
    return nullptr;
  }
  if (!Named(root, "VideoAdServingTemplate")) {
    error = "XML error: the root element is <" + std::string(root.name()) + ">, not <VideoAdServingTemplate>";
    return nullptr;
  }
  auto doc = std::make_shared<VideoAdServingTemplate>();
  Mapper mapper(text);
  if (!mapper.Document(root, *doc)) {
    error = mapper.error;
    return nullptr;
  }
  lastConfig = doc;
  return doc;
}

}  // namespace Orlek
