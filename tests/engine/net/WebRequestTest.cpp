/*
 * Runs WebRequest against a local HTTP server and against files on disk, checking bodies,
 * failures, limits, redirects and URL handling. A typical server test sets a route, builds a
 * request for its URL, drives it with RunUntilDone and then looks at the outcome. Requests advance
 * through Poll on the test's thread, while the server answers from threads of its own. The scheme
 * and file tests use temporary folders instead of the server.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "engine/net/WebRequest.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/engine/platform/TempFolder.h"

using namespace engine;
using engine::test::LoopbackServer;

namespace {

// Polls as a frame loop would, with a short sleep between frames; gives up after 10 s of real time.
void RunUntilDone(WebRequest& request) {
  // Giving up is silent: the request is left unfinished, and the caller's own checks must report
  // it.
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!request.Poll() && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

// GoogleTest builds a new fixture for each test, so routes and recorded paths start empty. The
// server outlives the requests, which are locals of the test body.
class WebRequests : public ::testing::Test {
 public:
  LoopbackServer server;
};

TEST_F(WebRequests, FetchesABodyAsBytesAndText) {
  server.Set("/doc.xml", 200, "<VideoAdServingTemplate/>");
  WebRequest request(server.Url("/doc.xml"));
  EXPECT_FALSE(request.isDone());
  RunUntilDone(request);
  ASSERT_TRUE(request.isDone());
  EXPECT_TRUE(request.succeeded()) << request.error();
  EXPECT_EQ(request.responseCode(), 200);
  EXPECT_EQ(request.text(), "<VideoAdServingTemplate/>");
  EXPECT_EQ(request.data().size(), 25u);
  // Comparing the whole list also proves that the path was fetched just once.
  EXPECT_EQ(server.Requests(), std::vector<std::string>{"/doc.xml"});
}

TEST_F(WebRequests, BinaryBodiesArriveWhole) {
  std::string bytes;
  // Since 7 is odd, i * 7 cut to a byte runs through all 256 values before repeating. Zero bytes
  // are among them, so code that treats the body as a C string would lose data.
  for (int i = 0; i < 200000; ++i) bytes.push_back(static_cast<char>(i * 7));
  server.Set("/video.mp4", 200, bytes);
  // The limit equals the body size, so a body that exactly fills it must pass.
  WebRequest request(server.Url("/video.mp4"), {.maxBodyBytes = 200000});
  RunUntilDone(request);
  ASSERT_TRUE(request.succeeded()) << request.error();
  std::vector<uint8_t> body = request.TakeData();
  ASSERT_EQ(body.size(), bytes.size());
  EXPECT_TRUE(std::equal(body.begin(), body.end(), bytes.begin(),
                         [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); }));
  // TakeData hands the bytes over and leaves the request with none.
  EXPECT_TRUE(request.data().empty());
}

TEST_F(WebRequests, AnHttpErrorStatusFailsWithTheStatus) {
  // No route is set, so the server falls back to its 404 reply.
  WebRequest request(server.Url("/missing"));
  RunUntilDone(request);
  ASSERT_TRUE(request.isDone());
  EXPECT_FALSE(request.succeeded());
  EXPECT_EQ(request.responseCode(), 404);
  EXPECT_NE(request.error().find("404"), std::string::npos) << request.error();
}

TEST_F(WebRequests, ABodyOverTheLimitIsRefusedWithOrWithoutALength) {
  // With a length the excess can be known from the headers; without one it shows only as bytes
  // arrive. Both ways must end in the same error and keep no partial body.
  for (bool announce : {true, false}) {
    SCOPED_TRACE(announce ? "Content-Length given" : "no Content-Length");
    auto route = LoopbackServer::Route::Answer(200, std::string(5000, 'x'));
    if (!announce) route.WithoutLength();
    server.Set("/big", route);
    WebRequest request(server.Url("/big"), {.maxBodyBytes = 4096});
    RunUntilDone(request);
    ASSERT_TRUE(request.isDone());
    EXPECT_FALSE(request.succeeded());
    EXPECT_NE(request.error().find("limit of 4096 bytes"), std::string::npos) << request.error();
    EXPECT_TRUE(request.data().empty());
  }
  // Exactly 4096 bytes is still within the limit.
  server.Set("/fits", 200, std::string(4096, 'x'));
  WebRequest fits(server.Url("/fits"), {.maxBodyBytes = 4096});
  RunUntilDone(fits);
  EXPECT_TRUE(fits.succeeded()) << fits.error();
}

TEST_F(WebRequests, ASilentServerTimesOut) {
  // The server accepts at once but holds its answer for 5000 ms, so the 200 ms overall timeout
  // must fire, not the connect timeout. The server's destructor cuts the delay short, so the test
  // does not last 5 s.
  server.Set("/slow", LoopbackServer::Route::Answer(200, "late").Delay(5000));
  WebRequest request(server.Url("/slow"), {.connectTimeoutMs = 1000, .timeoutMs = 200});
  RunUntilDone(request);
  ASSERT_TRUE(request.isDone());
  EXPECT_FALSE(request.succeeded());
  // Leaving out the first letter matches both "Timeout" and "timeout".
  EXPECT_NE(request.error().find("imeout"), std::string::npos) << request.error();
}

TEST_F(WebRequests, RedirectsAreFollowedWithinTheLimitAndNeverToAFile) {
  // The routes form a chain: hop3 to hop2 to hop1 to final. Starting at hop2 takes two redirects,
  // just the limit used below, and starting at hop3 takes three.
  server.Set("/final", 200, "here");
  server.Set("/hop1", LoopbackServer::Route::Redirect(server.Url("/final")));
  server.Set("/hop2", LoopbackServer::Route::Redirect(server.Url("/hop1")));
  server.Set("/hop3", LoopbackServer::Route::Redirect(server.Url("/hop2")));
  server.Set("/toFile", LoopbackServer::Route::Redirect("file:///etc/passwd"));

  WebRequest twoHops(server.Url("/hop2"), {.maxRedirects = 2});
  RunUntilDone(twoHops);
  EXPECT_TRUE(twoHops.succeeded()) << twoHops.error();
  EXPECT_EQ(twoHops.text(), "here");

  WebRequest tooMany(server.Url("/hop3"), {.maxRedirects = 2});
  RunUntilDone(tooMany);
  EXPECT_FALSE(tooMany.succeeded());

  // Files are allowed here, so the refusal must come from the redirect itself and not from the
  // option.
  WebRequest toFile(server.Url("/toFile"), {.allowFile = true});
  RunUntilDone(toFile);
  EXPECT_FALSE(toFile.succeeded());
  EXPECT_EQ(toFile.text().find("root"), std::string::npos);
}

TEST(WebRequestSchemes, OnlyWebUrlsAndAllowedFilesAreFetched) {
  engine::test::TempFolder folder;
  // The space in the name makes FileUrl escape it as %20, and the fetch below must undo that to
  // find the file.
  const std::string path = folder / "local doc.xml";
  std::ofstream(path) << "<local/>";
  const std::string fileUrl = WebRequest::FileUrl(path);
  EXPECT_NE(fileUrl.find("local%20doc.xml"), std::string::npos);

  struct Case {
    std::string url;
    bool allowFile;
    bool fetched;
  };
  // The first two cases differ only in allowFile. The ftp case shows that the flag opens up files
  // and no other scheme, and a bare path is not taken for a file URL.
  const Case cases[] = {
      {fileUrl, true, true},
      {fileUrl, false, false},
      {"ftp://127.0.0.1/x", true, false},
      {"gopher://127.0.0.1/x", false, false},
      {"/etc/passwd", true, false},
      {"", false, false},
      {"javascript:alert(1)", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url + (c.allowFile ? " (files allowed)" : ""));
    WebRequest request(c.url, {.allowFile = c.allowFile});
    RunUntilDone(request);
    ASSERT_TRUE(request.isDone());
    EXPECT_EQ(request.succeeded(), c.fetched) << request.error();
    if (c.fetched) {
      EXPECT_EQ(request.text(), "<local/>");
    } else {
      EXPECT_FALSE(request.error().empty());
    }
  }

  WebRequest missing(WebRequest::FileUrl(folder / "nothing.xml"), {.allowFile = true});
  RunUntilDone(missing);
  EXPECT_FALSE(missing.succeeded());
  EXPECT_FALSE(missing.error().empty());
}

// An allowed file: URL is read whole at the first Poll, as a transfer would finish then, within the
// body limit; anything but a regular file (a folder, a pipe that could block for ever, a device
// with no end) is refused.
TEST(WebRequestFiles, AFileIsReadAtTheFirstPollWithinTheLimitAndOnlyIfRegular) {
  engine::test::TempFolder folder;
  // One file sits exactly at the limit of 4096 bytes and the other is one byte over.
  std::ofstream(folder / "fits.bin") << std::string(4096, 'a');
  std::ofstream(folder / "over.bin") << std::string(4097, 'b');
  std::ofstream(folder / "empty.bin");
  const std::string pipe = folder / "pipe";
  // Opening a pipe for reading normally blocks until a writer appears, and none ever does here, so
  // a request that simply opened it would hang the test.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  struct Case {
    std::string path;
    size_t bytes;       // read when the request succeeds
    std::string error;  // the start of the error otherwise
  };
  const Case cases[] = {
      {folder / "fits.bin", 4096, ""},
      {folder / "empty.bin", 0, ""},
      {folder / "over.bin", 0, "Body larger than the limit of 4096 bytes"},
      {folder / "missing.bin", 0, "Cannot open " + (folder / "missing.bin")},
      {folder.path(), 0, "Not a regular file"},
      {pipe, 0, "Not a regular file"},
      {"/dev/zero", 0, "Not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    WebRequest request(WebRequest::FileUrl(c.path), {.maxBodyBytes = 4096, .allowFile = true});
    // Even a path that is bound to fail reports nothing before the first Poll.
    EXPECT_FALSE(request.isDone());
    EXPECT_TRUE(request.Poll());
    ASSERT_TRUE(request.isDone());
    // Only the start is compared, so the message may go on with details. For an empty expected
    // error this holds for any message, and the succeeded() check below does the work.
    EXPECT_EQ(request.error().substr(0, c.error.size()), c.error) << request.error();
    EXPECT_EQ(request.succeeded(), c.error.empty());
    EXPECT_EQ(request.data().size(), c.bytes);
    // A file has no HTTP status, so the code stays 0 on success too.
    EXPECT_EQ(request.responseCode(), 0);
  }
}

TEST(WebRequestSchemes, SchemeChecksIgnoreCase) {
  EXPECT_TRUE(WebRequest::IsWebUrl("HTTPS://example.com/"));
  EXPECT_TRUE(WebRequest::IsWebUrl("http://example.com/"));
  // One slash is not enough, and the next case has both slashes but no host.
  EXPECT_FALSE(WebRequest::IsWebUrl("http:/example.com/"));
  EXPECT_FALSE(WebRequest::IsWebUrl("https://"));
  EXPECT_FALSE(WebRequest::IsWebUrl("file:///tmp/x"));
  EXPECT_TRUE(WebRequest::IsFileUrl("FILE:///tmp/x"));
}

TEST(WebRequestSchemes, FilePathUndoesFileUrlAndRefusesTheRest) {
  // The literal percent sign must itself be escaped, or decoding would read "%/" as a broken
  // escape.
  for (const std::string path : {"/tmp/plain.mp4", "/cache/Bell Rush.mp4", "/a/100%/é.mp4", "/"})
    EXPECT_EQ(WebRequest::FilePath(WebRequest::FileUrl(path)), path) << path;
  EXPECT_EQ(WebRequest::FilePath("FILE:///tmp/x%20y"), "/tmp/x y");
  // The refused URLs are a web URL, one with "relative" in the host's place, one with no path, a
  // cut-off escape, one that is not hex, and an encoded NUL, which would end a C path early.
  for (const char* refused : {"https://example.com/x.mp4", "file://relative/x", "file://", "file:///bad%2",
                              "file:///bad%zz", "file:///nul%00.mp4"})
    EXPECT_EQ(WebRequest::FilePath(refused), "") << refused;
}

TEST_F(WebRequests, ReleasingAnUnfinishedRequestIsSafe) {
  // The delay keeps the answer pending after a single Poll, so the inner scope destroys the
  // request in mid-transfer while the server is still running.
  server.Set("/slow", LoopbackServer::Route::Answer(200, "late").Delay(2000));
  {
    WebRequest request(server.Url("/slow"));
    request.Poll();
    EXPECT_FALSE(request.isDone());
  }
}

}  // namespace
