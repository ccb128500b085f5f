/*
 * Feeds texts to ConfigReader::GetConfig and checks the three things a caller gets back: the
 * document tree, the answers of its link queries, and the error message. Read() is the way in for
 * texts that must be accepted, while the refusal tests call GetConfig themselves and look at the
 * message. Both paths meet in the static ConfigReader::lastConfig, which an accepted text replaces
 * and a refused one must leave alone. The refusal tables therefore read a good document first and
 * compare against it after each row.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "game/ads/house/ConfigReader.h"

using namespace Orlek;

namespace {

// Starts from an empty message, so what it sees comes from this one read. The checks are EXPECTs:
// a failed read is recorded with its message and null still goes back to the caller.
std::shared_ptr<VideoAdServingTemplate> Read(const std::string& text) {
  std::string error;
  auto doc = ConfigReader::GetConfig(text, error);
  EXPECT_TRUE(doc) << error;
  // Exactly one of the two results may be set: a document with an empty message, or null with a
  // message.
  EXPECT_EQ(doc == nullptr, !error.empty());
  return doc;
}

// Supplies the three outer levels, so a row shows just the part under InLine that it is about.
// Rows that need attributes on Ad, or another root, spell out the whole text instead.
std::string Wrap(const std::string& inLine) {
  return "<VideoAdServingTemplate><Ad><InLine>" + inLine + "</InLine></Ad></VideoAdServingTemplate>";
}

// Holds one awkward form of most things the reader maps: padding and a minus in AdID, a plus in
// bitrate, a bare & inside CDATA, a media file with nothing but a URL, and a second ClickThrough.
// The raw string begins directly with the XML declaration, because a declaration after a line
// break is not well-formed.
const char* const kFull = R"(<?xml version="1.0" encoding="UTF-8"?>
<VideoAdServingTemplate>
  <Ad id="promo-7">
    <InLine>
      <AdSystem>Orlek</AdSystem>
      <AdTitle>Bell Rush</AdTitle>
      <Description>Ring it!</Description>
      <Impression><URL>https://t.example/imp</URL></Impression>
      <TrackingEvents>
        <Tracking event="start"><URL>https://t.example/start</URL></Tracking>
        <Tracking event="complete"><URL>https://t.example/complete</URL></Tracking>
      </TrackingEvents>
      <Video>
        <Duration>00:00:15</Duration>
        <AdID> -42 </AdID>
        <MediaFiles>
          <MediaFile delivery="progressive">
            <bitrate>+900</bitrate><width>320</width><height>240</height>
            <type>video/mp4</type>
            <URL><![CDATA[https://cdn.example/a.mp4?x=1&y=2]]></URL>
          </MediaFile>
          <MediaFile><URL>https://cdn.example/b.mp4</URL></MediaFile>
        </MediaFiles>
        <VideoClicks>
          <ClickThrough><URL>https://store.example/bellrush</URL></ClickThrough>
          <ClickThrough><URL>https://store.example/second</URL></ClickThrough>
        </VideoClicks>
      </Video>
    </InLine>
  </Ad>
</VideoAdServingTemplate>)";

TEST(ConfigReader, MapsEveryFieldOfADocument) {
  auto doc = Read(kFull);
  // An ASSERT, because the lines below follow these pointers.
  ASSERT_TRUE(doc && doc->Ad && doc->Ad->InLine && doc->Ad->InLine->Video);
  // The reader keeps the very object it returned, not an equal copy.
  EXPECT_EQ(ConfigReader::lastConfig.get(), doc.get());
  EXPECT_EQ(doc->Ad->id, "promo-7");
  const InLine& in = *doc->Ad->InLine;
  EXPECT_EQ(in.AdSystem, "Orlek");
  EXPECT_EQ(in.AdTitle, "Bell Rush");
  EXPECT_EQ(in.Description, "Ring it!");
  ASSERT_TRUE(in.Impression);
  EXPECT_EQ(in.Impression->URL, "https://t.example/imp");
  ASSERT_EQ(in.TrackingEvents.size(), 2u);
  EXPECT_EQ(in.TrackingEvents[1].eventName.value_or("(none)"), "complete");
  const Video& v = *in.Video;
  EXPECT_EQ(v.Duration, "00:00:15");
  // The source text is " -42 ", so the surrounding spaces are dropped before the number is read.
  EXPECT_EQ(v.AdID, -42);
  ASSERT_EQ(v.MediaFiles.size(), 2u);
  const MediaFile& m = v.MediaFiles[0];
  EXPECT_EQ(m.delivery, "progressive");
  EXPECT_EQ(m.bitrate, 900);
  EXPECT_EQ(m.width, 320);
  EXPECT_EQ(m.height, 240);
  EXPECT_EQ(m.type, "video/mp4");
  // Inside CDATA the & is plain text, so the query string arrives unchanged.
  EXPECT_EQ(m.URL, "https://cdn.example/a.mp4?x=1&y=2");
  EXPECT_EQ(v.MediaFiles[1].URL, "https://cdn.example/b.mp4");
  // The second media file has no width element, and a missing number reads as 0.
  EXPECT_EQ(v.MediaFiles[1].width, 0);

  EXPECT_EQ(doc->GetImpressionLink(), "https://t.example/imp");
  EXPECT_EQ(doc->GetTrackingLink("start"), "https://t.example/start");
  EXPECT_EQ(doc->GetTrackingLink("complete"), "https://t.example/complete");
  // Two ClickThrough entries are present and the first one supplies the link.
  EXPECT_EQ(doc->GetVideoClickURL(), "https://store.example/bellrush");
  EXPECT_TRUE(doc->IsUsable());
}

// Documents that read, with what must hold of them.
TEST(ConfigReader, ReadsTheEdgeCasesOfTheMapping) {
  // The check runs on the document read from text. It is stored as a std::function so that each
  // row can bring its own lambda.
  struct Case {
    const char* name;
    std::string text;
    std::function<void(const VideoAdServingTemplate&)> check;
  };
  const Case cases[] = {
      {"the first of two start entries wins",
       Wrap("<TrackingEvents><Tracking event=\"start\"><URL>a</URL></Tracking>"
            "<Tracking event=\"start\"><URL>b</URL></Tracking></TrackingEvents>"),
       [](const auto& d) { EXPECT_EQ(d.GetTrackingLink("start"), "a"); }},
      {"letter case matters",
       Wrap("<TrackingEvents><Tracking event=\"Start\"><URL>a</URL></Tracking></TrackingEvents>"),
       [](const auto& d) { EXPECT_EQ(d.GetTrackingLink("start"), ""); }},
      {"an entry without event never matches",
       Wrap("<TrackingEvents><Tracking><URL>a</URL></Tracking></TrackingEvents>"),
       [](const auto& d) {
         EXPECT_EQ(d.GetTrackingLink("start"), "");
         // Asking for the empty name is the sharper half: if a missing event attribute were stored
         // as an empty string, this would return "a".
         EXPECT_EQ(d.GetTrackingLink(""), "");
       }},
      {"a matching entry without URL gives an empty link",
       Wrap("<TrackingEvents><Tracking event=\"start\"/><Tracking event=\"start\"><URL>b</URL></Tracking>"
            "</TrackingEvents>"),
       [](const auto& d) { EXPECT_EQ(d.GetTrackingLink("start"), ""); }},
      {"VAST 1.0 media attributes stay unread",
       Wrap("<Video><MediaFiles><MediaFile delivery=\"streaming\" bitrate=\"500\" width=\"400\" "
            "height=\"300\" "
            "type=\"video/mp4\"><URL>u</URL></MediaFile></MediaFiles></Video>"),
       [](const auto& d) {
         // at() throws on an empty list, so a media file that was not read shows up as a test
         // failure instead of undefined behaviour.
         const MediaFile& m = d.Ad->InLine->Video->MediaFiles.at(0);
         EXPECT_EQ(m.delivery, "streaming");
         EXPECT_EQ(m.URL, "u");
         // The attributes hold 500, 400 and 300, so reading them would make this 1200. Only child
         // elements supply these values, while delivery is taken from its attribute.
         EXPECT_EQ(m.bitrate + m.width + m.height, 0);
         EXPECT_EQ(m.type, "");
       }},
      {"unknown content is skipped at any depth",
       "<VideoAdServingTemplate version=\"1\"><Extra><Ad id=\"deep\"/></Extra><Ad id=\"x\" extra=\"1\">"
       "<Wrapper><InLine><AdTitle>wrong</AdTitle></InLine></Wrapper><InLine><Creative/><AdTitle a=\"b\">T"
       "</AdTitle><Video><MediaFiles><Other/><MediaFile><URL>u<b>bold</b></URL><Nested><URL>no</URL></Nested>"
       "</MediaFile></MediaFiles><VideoClicks><ClickTracking><URL>no</URL></ClickTracking><ClickThrough>"
       "<URL>c</URL></ClickThrough></VideoClicks></Video></InLine></Ad></VideoAdServingTemplate>",
       [](const auto& d) {
         // The Ad inside Extra has the id "deep". Only an Ad directly under the root counts.
         EXPECT_EQ(d.Ad->id, "x");
         // The InLine inside Wrapper comes first in the text, yet it is not a direct child of Ad
         // and its title is ignored.
         EXPECT_EQ(d.Ad->InLine->AdTitle, "T");
         EXPECT_EQ(d.Ad->InLine->Video->MediaFiles.size(), 1u);
         // Neither the text of the inner b element nor the URL under Nested gets into the value.
         EXPECT_EQ(d.Ad->InLine->Video->MediaFiles[0].URL, "u");
         // ClickTracking sits in the same list as ClickThrough but is not counted as a click
         // entry.
         EXPECT_EQ(d.Ad->InLine->Video->VideoClicks.size(), 1u);
         EXPECT_EQ(d.GetVideoClickURL(), "c");
       }},
      {"sibling order does not matter",
       "<VideoAdServingTemplate><Ad><InLine><Video><VideoClicks><ClickThrough><URL>c</URL></ClickThrough>"
       "</VideoClicks><MediaFiles><MediaFile><URL>m</URL></MediaFile></MediaFiles></Video><AdTitle>T</"
       "AdTitle>"
       "</InLine></Ad></VideoAdServingTemplate>",
       [](const auto& d) {
         // Here Video stands before AdTitle and VideoClicks before MediaFiles. A media URL and a
         // click-through are enough for a usable document, with no impression or tracking.
         EXPECT_TRUE(d.IsUsable());
         EXPECT_EQ(d.Ad->InLine->AdTitle, "T");
       }},
      {"elements in a namespace are not ours",
       Wrap("<AdTitle xmlns=\"urn:other\">ns</AdTitle><x:Impression "
            "xmlns:x=\"urn:x\"><URL>i</URL></x:Impression>"),
       [](const auto& d) {
         // A default namespace on the element itself is enough to make it foreign, even though its
         // written name matches.
         EXPECT_EQ(d.Ad->InLine->AdTitle, "");
         EXPECT_FALSE(d.Ad->InLine->Impression);
       }},
      {"integers take white space and a sign",
       Wrap("<Video><AdID>\n\t+2147483647 </AdID><MediaFiles><MediaFile><width>-2147483648</width>"
            "</MediaFile></MediaFiles></Video>"),
       [](const auto& d) {
         EXPECT_EQ(d.Ad->InLine->Video->AdID, 2147483647);
         // The lowest int is written as a subtraction because 2147483648 does not fit an int, so a
         // minus in front of it would negate a wider type.
         EXPECT_EQ(d.Ad->InLine->Video->MediaFiles[0].width, -2147483647 - 1);
       }},
      {"absent parts keep their defaults", "<VideoAdServingTemplate/>",
       [](const auto& d) {
         // With no Ad at all, each query below has to cope with the null pointer and give its
         // empty answer.
         EXPECT_FALSE(d.Ad);
         EXPECT_EQ(d.GetImpressionLink(), "");
         EXPECT_EQ(d.GetTrackingLink("start"), "");
         EXPECT_EQ(d.GetVideoClickURL(), "");
         EXPECT_FALSE(d.IsUsable());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = Read(c.text);
    // Read() has already recorded a failure when there is no document, so the loop just goes on to
    // the next row.
    if (doc) c.check(*doc);
  }
}

// The good document must be read before the loop, since it is what lastConfig has to keep pointing
// to after each refusal.
TEST(ConfigReader, RefusesWhatIsNotADocumentAndKeepsTheLastOne) {
  auto good = Read(kFull);
  struct Case {
    const char* name;
    std::string text;
    // A piece of the message that has to appear somewhere in it; the rest of the wording is free.
    const char* message;
  };
  // The rows go from the outside in: texts that are not well-formed, then well-formed ones with
  // the wrong root, then proper documents with a bad integer. "Too large" is 2147483648, one more
  // than the largest int, which the mapping test accepts.
  const Case cases[] = {
      {"empty", "", "XML error"},
      {"not XML", "hello", "XML error"},
      {"unclosed", "<VideoAdServingTemplate><Ad>", "XML error"},
      {"mismatched tags", "<VideoAdServingTemplate></Ad>", "mismatch"},
      {"two roots", "<VideoAdServingTemplate/><VideoAdServingTemplate/>", "Extra content at the end"},
      {"later VAST", "<VAST version=\"2.0\"><Ad/></VAST>", "<VAST>"},
      {"root in a namespace", "<VideoAdServingTemplate xmlns=\"urn:vast\"/>", "root element"},
      {"root in other case", "<videoadservingtemplate/>", "root element"},
      {"letters in AdID", Wrap("<Video><AdID>12a</AdID></Video>"), "not an integer"},
      {"empty AdID", Wrap("<Video><AdID></AdID></Video>"), "not an integer"},
      {"sign only", Wrap("<Video><AdID>-</AdID></Video>"), "not an integer"},
      {"too large", Wrap("<Video><AdID>2147483648</AdID></Video>"), "not an integer"},
      {"many digits", Wrap("<Video><AdID>99999999999999999999999</AdID></Video>"), "not an integer"},
      {"decimal width",
       Wrap("<Video><MediaFiles><MediaFile><width>3.5</width></MediaFile></MediaFiles></Video>"),
       "not an integer"},
      {"space inside", Wrap("<Video><AdID>1 2</AdID></Video>"), "not an integer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_EQ(ConfigReader::GetConfig(c.text, error).get(), nullptr);
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    // Pointers are compared, so even a fresh document with the same content would fail here.
    EXPECT_EQ(ConfigReader::lastConfig.get(), good.get());
  }
}

// Cut, flipped and spliced versions of a real document: the reader either reads them or reports an
// error, never both, never neither, and never crashes (the sanitizer build checks the memory).
TEST(ConfigReader, SurvivesMangledDocuments) {
  // The seed is fixed, so a failure comes back on the next run of the same build.
  std::mt19937 random(7);
  const std::string base = kFull;
  int read = 0, refused = 0;
  for (int i = 0; i < 3000; ++i) {
    std::string text = base;
    // The four kinds of damage take turns, 750 texts each.
    switch (i % 4) {
      case 0:
        // The new length is at least one less than the old, so the final > is lost each time and
        // the root element never closes.
        text.resize(random() % text.size());
        break;
      case 1:
        // The new bytes cover all 256 values, so zero bytes and broken UTF-8 occur too.
        for (int k = 0; k < 4; ++k) text[random() % text.size()] = static_cast<char>(random() % 256);
        break;
      case 2:
        // Copies up to 40 characters from one place to another; substr gives fewer near the end of
        // the text.
        text.insert(random() % text.size(), base.substr(random() % base.size(), 40));
        break;
      default:
        // Removes 0 to 29 characters. A draw of 0 leaves the document whole, which gives the
        // accepted side some cases.
        text.erase(random() % text.size(), random() % 30);
        break;
    }
    std::string error;
    auto doc = ConfigReader::GetConfig(text, error);
    // Null goes with a non-empty message and a document with an empty one, so in both proper
    // outcomes the two sides differ.
    EXPECT_NE(doc == nullptr, error.empty());
    (doc ? read : refused)++;
  }
  // These two guard the test itself: if the damage led to one outcome only, the loop would have
  // tried half of the reader's promise.
  EXPECT_GT(read, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace

namespace {

// Texts that are not well-formed XML (each read as a document by the old lenient reader), and the
// hostile ones that are: a document type with an entity bomb or an external file. Each is refused.
TEST(ConfigReader, RefusesEveryTextThatIsNotWellFormedXml) {
  // Known good content shared by several rows, so that the damage around it is the only reason to
  // refuse them.
  const std::string title = "<AdTitle>ok</AdTitle>";
  struct Row {
    const char* name;
    std::string text;
  };
  // Each entity repeats the one before it ten times: a is 10 characters, b 100, and so on to f
  // with 1,000,000. The row using it names f ten times, so a few hundred bytes would grow to
  // 10,000,000 characters if they were expanded.
  const std::string bomb =
      "<!DOCTYPE VideoAdServingTemplate [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
      "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
      "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">]>";
  // In the control character row the letter after \x01 is a z because a hex digit there would
  // become part of the escape.
  const Row rows[] = {
      {"a bare ampersand", Wrap("<AdTitle>Bell & Rush</AdTitle>")},
      {"an HTML entity", Wrap("<AdTitle>Bell&nbsp;Rush</AdTitle>")},
      {"an attribute given twice", "<VideoAdServingTemplate><Ad id=\"1\" id=\"2\"/></VideoAdServingTemplate>"},
      {"< in an attribute value", "<VideoAdServingTemplate><Ad id=\"a<b\"/></VideoAdServingTemplate>"},
      {"text before the root", "junk" + Wrap(title)},
      {"text after the root", Wrap(title) + "junk"},
      {"a control character", Wrap("<AdTitle>a\x01z</AdTitle>")},
      {"a character reference to 0", Wrap("<AdTitle>a&#0;z</AdTitle>")},
      {"]]> in text", Wrap("<AdTitle>a]]>z</AdTitle>")},
      {"-- in a comment", Wrap("<!-- a -- b -->" + title)},
      {"an XML declaration not at the start", "\n<?xml version=\"1.0\"?>" + Wrap(title)},
      {"bytes that are not UTF-8", Wrap("<AdTitle>caf\xe9</AdTitle>")},
      {"an undeclared namespace prefix", Wrap("<x:AdTitle>t</x:AdTitle>")},
      {"an entity bomb", bomb + Wrap("<AdTitle>&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;</AdTitle>")},
      {"an external entity",
       "<!DOCTYPE VideoAdServingTemplate [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>" + Wrap("<AdTitle>&x;</AdTitle>")},
      {"an external DTD",
       "<!DOCTYPE VideoAdServingTemplate SYSTEM \"http://127.0.0.1:9/evil.dtd\">" + Wrap(title)},
  };
  auto good = Read(kFull);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string error;
    EXPECT_EQ(ConfigReader::GetConfig(row.text, error).get(), nullptr);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(error.rfind("XML error: ", 0), 0u) << error;
    // The message must stay on one line, whatever the refused text contained.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_EQ(ConfigReader::lastConfig.get(), good.get());
  }
  // The same texts made well-formed read as documents, so the rows above fail for their one fault.
  EXPECT_EQ(Read(Wrap("<AdTitle>Bell &amp; Rush&#160;&#x41;</AdTitle>"))->Ad->InLine->AdTitle,
            "Bell & Rush\xc2\xa0" "A");
  // The counterpart of three rows: the declaration is now the first thing in the text, and what
  // follows the root is a comment and white space instead of loose text.
  EXPECT_EQ(Read("<?xml version=\"1.0\"?>\n" + Wrap(title) + "\n<!-- after -->\n")->Ad->InLine->AdTitle, "ok");
  // The same letter as in the refused row, now as the two bytes UTF-8 uses for it instead of the
  // single byte e9.
  EXPECT_EQ(Read(Wrap("<AdTitle>caf\xc3\xa9</AdTitle>"))->Ad->InLine->AdTitle, "caf\xc3\xa9");
}

}  // namespace
