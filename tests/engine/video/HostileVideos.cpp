/*
 * Builds test bodies in memory: a table of contents that are not MP4 files, each with the message
 * expected for it, and two helpers that alter a copy of a given MP4. The helpers return an empty
 * string when they cannot make the change, so callers should check for that.
 */
#include "tests/engine/video/HostileVideos.h"

namespace engine::test {

namespace {

// Most significant byte first, as PNG stores its numbers: 16000 becomes 00 00 3e 80.
void Put32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
}

// A PNG of 16000x16000 pixels: the header, then about 1.9 MB of an image that compresses to nothing.
std::string HugePng() {
  std::string png = "\x89PNG\r\n\x1a\n";
  Put32(png, 13);
  png += "IHDR";
  Put32(png, 16000);
  Put32(png, 16000);
  png += std::string("\x08\x06\x00\x00\x00", 5);
  Put32(png, 0);  // the checksum is not what makes it hostile
  const size_t idat = 1900000;
  Put32(png, static_cast<uint32_t>(idat));
  png += "IDAT";
  // The two leading bytes count toward the declared length, hence idat - 2 zeros after them.
  png += std::string("\x78\x01", 2) + std::string(idat - 2, '\0');
  Put32(png, 0);
  Put32(png, 0);
  png += "IEND";
  Put32(png, 0);
  return png;
}

}  // namespace

std::vector<HostileVideo> HostileVideoBodies(const std::string& mediaBase) {
  return {
      {"a DASH manifest",
       "<?xml version=\"1.0\"?>\n<MPD xmlns=\"urn:mpeg:dash:schema:mpd:2011\" type=\"static\" "
       "mediaPresentationDuration=\"PT600S\"><Period><AdaptationSet mimeType=\"video/mp4\"><Representation "
       "id=\"1\" bandwidth=\"1000\" width=\"64\" height=\"48\"><BaseURL>" +
           mediaBase + "/segment.m4s</BaseURL></Representation></AdaptationSet></Period></MPD>\n",
       "not an MP4 file"},
      {"an SDP text",
       "v=0\r\no=- 0 0 IN IP4 127.0.0.1\r\ns=ad\r\nc=IN IP4 0.0.0.0\r\nt=0 0\r\nm=video 5004 RTP/AVP 96\r\n"
       "a=rtpmap:96 H264/90000\r\n",
       "not an MP4 file"},
      {"a PNG of 16000x16000 pixels", HugePng(), "not an MP4 file"},
      {"an HLS playlist",
       "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:10\n#EXTINF:10.0,\n" + mediaBase +
           "/segment.ts\n#EXT-X-ENDLIST\n",
       "not an MP4 file"},
      {"an ISO box header with nothing behind it", std::string("\0\0\0\x18" "ftypisom", 12), "not an MP4 file"},
      {"text", std::string(4000, 'z'), "not an MP4 file"},
  };
}

// The offset counts from the first letter of the first "mp4v" found. Bytes are overwritten, never
// inserted, so box sizes stay true.
std::string PatchSampleEntry(std::string mp4, size_t offset, const std::string& bytes) {
  const size_t at = mp4.find("mp4v");
  if (at == std::string::npos || at + offset + bytes.size() > mp4.size()) return {};
  mp4.replace(at + offset, bytes.size(), bytes);
  return mp4;
}

// A name of equal length keeps the layout intact, and MP4 readers skip "free" boxes.
std::string WithoutDecoderConfig(std::string mp4) {
  const size_t at = mp4.find("esds");
  if (at == std::string::npos) return {};
  mp4.replace(at, 4, "free");
  return mp4;
}

}  // namespace engine::test
