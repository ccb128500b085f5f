/*
 * Parses a house-ad XML document with libxml2 and copies the elements it knows into a
 * VideoAdServingTemplate. GetConfig runs the strict parse, checks the root element and hands the
 * tree to Mapper, whose Read methods go down one level at a time and skip names they do not know.
 * The outcome is all or nothing: a refusal at any stage returns null with a one-line error, and
 * lastConfig is replaced only on success.
 */
#include "game/ads/house/ConfigReader.h"

#include <cstring>
#include <limits>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>
#include <mutex>

namespace Orlek {

namespace {

// Accepts a null node, which matches nothing. An element in a namespace does not match either, so
// inside the document it is skipped like an unknown one.
bool Named(const xmlNode* node, const char* name) {
  return node && node->type == XML_ELEMENT_NODE && node->ns == nullptr &&
         std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// The element's child elements, as a range for loops.
struct Children {
  const xmlNode* parent;
  struct Iterator {
    const xmlNode* node;
    const xmlNode* operator*() const { return node; }
    Iterator& operator++() {
      node = node->next;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return node != other.node; }
  };
  // Starts at the first child node of whatever kind, so whitespace text and comments are visited
  // too and each loop has to filter by name or type. With no children this is null, which equals
  // end().
  Iterator begin() const { return {parent->children}; }
  Iterator end() const { return {nullptr}; }
};

// The element's own text, CDATA sections included.
std::string TextOf(const xmlNode* node) {
  std::string text;
  // Only direct text counts: for a<b>c</b>d the result is "ad".
  for (const xmlNode* child : Children{node})
    if ((child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) && child->content)
      text += reinterpret_cast<const char*>(child->content);
  return text;
}

// An attribute in no namespace: true with its value when present (even empty).
bool Attribute(const xmlNode* node, const char* name, std::string& out) {
  // libxml2 returns a copy that the caller must release with xmlFree. When the attribute is
  // absent, `out` keeps its earlier value, which ReadAd and ReadMediaFile rely on for defaults.
  xmlChar* value = xmlGetNoNsProp(node, reinterpret_cast<const xmlChar*>(name));
  if (!value) return false;
  out = reinterpret_cast<const char*>(value);
  xmlFree(value);
  return true;
}

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Reads a whole decimal number with an optional sign and surrounding XML whitespace: " -12 " gives
// -12, while "", "+", "1 2" and "3.5" are refused. `out` is written only on success.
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
    // The limit is 2147483648, one above the int32_t maximum, so that "-2147483648" gets through;
    // the range check after the sign then refuses the positive form. Testing after each digit also
    // keeps a long run of digits from overflowing the 64-bit value.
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
  std::string error;

  bool Document(const xmlNode* root, VideoAdServingTemplate& doc) {
    // emplace starts from a fresh Ad, so when there are several <Ad> elements the last one wins
    // and nothing of the earlier ones remains.
    for (const xmlNode* n : Children{root})
      if (Named(n, "Ad") && !ReadAd(n, doc.Ad.emplace())) return false;
    return true;
  }

 private:
  bool Integer(const xmlNode* node, int32_t& out) {
    const std::string text = TextOf(node);
    if (ParseInt32(text, out)) return true;
    // At most 40 bytes of the bad value are quoted, which keeps the message short however long the
    // element is.
    std::string shown = text.substr(0, 40);
    for (char& c : shown)
      if (static_cast<unsigned char>(c) < ' ') c = ' ';  // one log line per failure
    error = "XML error: <" + std::string(reinterpret_cast<const char*>(node->name)) + "> holds \"" + shown +
            "\", which is not an integer (line " + std::to_string(xmlGetLineNo(node)) + ")";
    return false;
  }

  bool ReadAd(const xmlNode* node, Ad& ad) {
    Attribute(node, "id", ad.id);
    for (const xmlNode* n : Children{node})
      if (Named(n, "InLine") && !ReadInLine(n, ad.InLine.emplace())) return false;
    return true;
  }

  // A repeated single element replaces the earlier one, while each <Tracking> adds an entry, even
  // across several <TrackingEvents> blocks.
  bool ReadInLine(const xmlNode* node, InLine& inLine) {
    for (const xmlNode* n : Children{node}) {
      if (Named(n, "AdSystem")) {
        inLine.AdSystem = TextOf(n);
      } else if (Named(n, "AdTitle")) {
        inLine.AdTitle = TextOf(n);
      } else if (Named(n, "Description")) {
        inLine.Description = TextOf(n);
      } else if (Named(n, "Impression")) {
        Impression& impression = inLine.Impression.emplace();
        for (const xmlNode* u : Children{n})
          if (Named(u, "URL")) impression.URL = TextOf(u);
      } else if (Named(n, "Video")) {
        if (!ReadVideo(n, inLine.Video.emplace())) return false;
      } else if (Named(n, "TrackingEvents")) {
        for (const xmlNode* t : Children{n})
          if (Named(t, "Tracking")) ReadTracking(t, inLine.TrackingEvents.emplace_back());
      }
    }
    return true;
  }

  // Reads only text, so unlike the other Read methods it cannot fail and returns nothing.
  static void ReadTracking(const xmlNode* node, Tracking& tracking) {
    if (std::string event; Attribute(node, "event", event)) tracking.eventName = event;
    for (const xmlNode* u : Children{node})
      if (Named(u, "URL")) tracking.URL = TextOf(u);
  }

  bool ReadVideo(const xmlNode* node, Video& video) {
    for (const xmlNode* n : Children{node}) {
      if (Named(n, "Duration")) {
        video.Duration = TextOf(n);
      } else if (Named(n, "AdID")) {
        if (!Integer(n, video.AdID)) return false;
      } else if (Named(n, "MediaFiles")) {
        // The entry is added before it is read; if a number in it is bad, the half-filled list is
        // dropped with the whole document.
        for (const xmlNode* m : Children{n})
          if (Named(m, "MediaFile") && !ReadMediaFile(m, video.MediaFiles.emplace_back())) return false;
      } else if (Named(n, "VideoClicks")) {
        for (const xmlNode* c : Children{n}) {
          if (!Named(c, "ClickThrough")) continue;
          // Each <ClickThrough> gets its own entry, whose URL keeps its default when there is no
          // <URL> child.
          ClickThrough& click = video.VideoClicks.emplace_back();
          for (const xmlNode* u : Children{c})
            if (Named(u, "URL")) click.URL = TextOf(u);
        }
      }
    }
    return true;
  }

  bool ReadMediaFile(const xmlNode* node, MediaFile& file) {
    Attribute(node, "delivery", file.delivery);
    for (const xmlNode* n : Children{node}) {
      // Only the three integer elements can clear this; Integer has set the error by then, so the
      // failure is just passed up.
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
};

// House-ad documents have no document type: one declared is refused where it starts, before any of
// its entities (an entity bomb, an external file) is read.
void RefuseDocumentType(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
  // libxml2 passes the parser context itself as the handler's argument, and its _private field
  // points to the flag in GetConfig.
  auto* parser = static_cast<xmlParserCtxtPtr>(context);
  *static_cast<bool*>(parser->_private) = true;
  xmlStopParser(parser);
}

std::string Trimmed(const char* message) {
  // libxml2 messages usually end in a newline, which is cut off here; a null message gets a
  // general text instead.
  std::string text = message ? message : "not well-formed";
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  for (char& c : text)
    if (c == '\n') c = ' ';  // one log line per failure
  return text;
}

struct ParserDeleter {
  void operator()(xmlParserCtxt* p) const { xmlFreeParserCtxt(p); }
};
// Separate from the parser's deleter because freeing a libxml2 parser context does not free the
// document it built.
struct DocumentDeleter {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};

}  // namespace

std::shared_ptr<VideoAdServingTemplate> ConfigReader::GetConfig(const std::string& text, std::string& error) {
  static std::once_flag initialised;
  // call_once makes the library's global set-up run a single time even when several threads make
  // the first call together.
  std::call_once(initialised, [] { xmlInitParser(); });
  // libxml2 takes the length as an int, so a larger size would not survive the cast below.
  if (text.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    error = "XML error: the document is too large";
    return nullptr;
  }
  std::unique_ptr<xmlParserCtxt, ParserDeleter> parser(xmlNewParserCtxt());
  if (!parser || !parser->sax) {
    error = "XML error: out of memory";
    return nullptr;
  }
  bool documentType = false;
  parser->_private = &documentType;
  // Replaces libxml2's own handler for the start of a <!DOCTYPE> declaration, and has to be in
  // place before the parse begins.
  parser->sax->internalSubset = &RefuseDocumentType;
  // Strict: no recovery, no network, no entity substitution, no DTD loaded or applied, the
  // library's own size and depth limits kept, and the text read as UTF-8 whatever it declares.
  const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  std::unique_ptr<xmlDoc, DocumentDeleter> xml(
      xmlCtxtReadMemory(parser.get(), text.data(), static_cast<int>(text.size()), nullptr, "UTF-8", options));
  // Tested before the general check, because the stopped parse would otherwise be reported as an
  // ordinary syntax error.
  if (documentType) {
    error = "XML error: the document declares a document type, which house-ad documents never do";
    return nullptr;
  }
  // Namespace errors, such as an undeclared prefix, can leave a complete tree with wellFormed
  // still set, so nsWellFormed is tested as well.
  if (!xml || !parser->wellFormed || !parser->nsWellFormed) {
    const xmlError* last = xmlCtxtGetLastError(parser.get());
    error = "XML error: " + Trimmed(last ? last->message : nullptr);
    // For parser errors libxml2 keeps the column in int2.
    if (last && last->line > 0)
      error += " (line " + std::to_string(last->line) + ", column " + std::to_string(last->int2) + ")";
    return nullptr;
  }
  const xmlNode* root = xmlDocGetRootElement(xml.get());
  // Has its own message because Named refuses such a root too, and the next error would then say
  // that the root is <VideoAdServingTemplate>, not <VideoAdServingTemplate>.
  if (root && root->ns && std::strcmp(reinterpret_cast<const char*>(root->name), "VideoAdServingTemplate") == 0) {
    error = "XML error: the root element <VideoAdServingTemplate> is in a namespace";
    return nullptr;
  }
  if (!Named(root, "VideoAdServingTemplate")) {
    error = "XML error: the root element is <" +
            std::string(root ? reinterpret_cast<const char*>(root->name) : "") + ">, not <VideoAdServingTemplate>";
    return nullptr;
  }
  auto doc = std::make_shared<VideoAdServingTemplate>();
  Mapper mapper;
  if (!mapper.Document(root, *doc)) {
    error = mapper.error;
    return nullptr;
  }
  // Reached only when the whole document was read, so after a failed call lastConfig still holds
  // what it held before.
  lastConfig = doc;
  return doc;
}

}  // namespace Orlek
