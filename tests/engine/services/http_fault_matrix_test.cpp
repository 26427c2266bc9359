// Hostile and broken peers, each played byte for byte by the loopback
// server, against both request shapes the game sends: an API POST (small
// body cap, no redirects) and an image GET (icon-sized cap, three
// redirects). For every row: the expected error kind within the time-out
// plus a second, heap growth under the body cap plus 1 MiB, no Poll call
// slow enough to stall a frame, and a good request working afterwards on
// the same client.
#include <gtest/gtest.h>
#include <malloc.h>

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include "engine/services/Http.h"
#include "support/HttpPolling.h"
#include "support/LoopbackServer.h"

using namespace engine;
using namespace std::chrono_literals;
using testing_support::LoopbackServer;
using testing_support::RawRequest;
using testing_support::ReplyScript;
using testing_support::ReplyStep;
using testing_support::Respond;

namespace {

constexpr float kTimeout = 1.5f;
constexpr auto kFrameBudget = 250ms;

enum class Shape { ApiPost, ImageGet };

HttpRequest Make(Shape shape, std::string url) {
  HttpRequest r;
  r.url = std::move(url);
  r.connectTimeoutSeconds = 1.0f;
  r.timeoutSeconds = kTimeout;
  r.lowSpeedBytes = 64;
  r.lowSpeedSeconds = 1;
  if (shape == Shape::ApiPost) {
    r.method = HttpMethod::Post;
    r.headers = {"Content-Type: application/json"};
    r.body = R"({"data":"QUJD"})";
    r.maxBodyBytes = 64u << 10;
    r.maxRedirects = 0;
  } else {
    r.maxBodyBytes = 2u << 20;
    r.maxRedirects = 3;
  }
  return r;
}

size_t HeapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

std::string Head(const std::string& extra) { return "HTTP/1.1 200 OK\r\n" + extra + "\r\n"; }
std::string Redirect(const std::string& to) {
  return "HTTP/1.1 302 Found\r\nLocation: " + to + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

struct Expect {
  HttpError error;
  long status;  // -1: any
};

struct Row {
  const char* name;
  std::function<ReplyScript()> script;  // the answer to the row's request
  Expect api, image;
  enum class Target { Server, ClosedPort, InvalidHost, Tls } target = Target::Server;
};

const std::string kFile = "root:x:0:0";  // what /etc/passwd would start with

const Row kRows[] = {
    {"Drip1BytePer100ms",
     [] { return ReplyScript{ReplyStep::Send(Head("Content-Length: 100\r\n")), ReplyStep::Drip(std::string(100, 'd'), 100)}; },
     {HttpError::Timeout, 200}, {HttpError::Timeout, 200}},
    {"ContentLength10GB",
     [] { return ReplyScript{ReplyStep::Send(Head("Content-Length: 10000000000\r\n")), ReplyStep::Repeat(std::string(16384, 'z'), 655360)}; },
     {HttpError::TooLarge, 200}, {HttpError::TooLarge, 200}},
    {"Chunked200MiB",
     [] {
       return ReplyScript{ReplyStep::Send(Head("Transfer-Encoding: chunked\r\n")),
                          ReplyStep::Repeat("4000\r\n" + std::string(16384, 'c') + "\r\n", 12800), ReplyStep::Send("0\r\n\r\n")};
     },
     {HttpError::TooLarge, 200}, {HttpError::TooLarge, 200}},
    {"ChunkLongerThanDataThenClose",
     [] { return ReplyScript{ReplyStep::Send(Head("Transfer-Encoding: chunked\r\n") + "1000\r\nshort")}; },
     {HttpError::Transfer, 200}, {HttpError::Transfer, 200}},
    {"BadChunkHex",
     [] { return ReplyScript{ReplyStep::Send(Head("Transfer-Encoding: chunked\r\n") + "zz\r\nabc\r\n0\r\n\r\n")}; },
     {HttpError::Transfer, 200}, {HttpError::Transfer, 200}},
    {"ResetMidBody",
     [] { return ReplyScript{ReplyStep::Send(Head("Content-Length: 5000\r\n") + std::string(1000, 'r')), ReplyStep::Pause(50), ReplyStep::Reset()}; },
     {HttpError::Transfer, 200}, {HttpError::Transfer, 200}},
    {"Truncated",
     [] { return ReplyScript{ReplyStep::Send(Head("Content-Length: 5000\r\n") + std::string(1000, 't'))}; },
     {HttpError::Transfer, 200}, {HttpError::Transfer, 200}},
    {"ServerErrorWithJson", [] { return Respond(500, R"({"status":"ERROR","code":"E1","message":"boom"})"); },
     {HttpError::None, 500}, {HttpError::None, 500}},
    {"RedirectLoop", [] { return ReplyScript{ReplyStep::Send(Redirect("/row"))}; },
     {HttpError::None, 302}, {HttpError::Redirects, 302}},
    {"RedirectToFile", [] { return ReplyScript{ReplyStep::Send(Redirect("file:///etc/passwd"))}; },
     {HttpError::None, 302}, {HttpError::Redirects, 302}},
    {"RedirectToFtp", [] { return ReplyScript{ReplyStep::Send(Redirect("ftp://127.0.0.1/etc/passwd"))}; },
     {HttpError::None, 302}, {HttpError::Redirects, 302}},
    {"RedirectToGopher", [] { return ReplyScript{ReplyStep::Send(Redirect("gopher://127.0.0.1/1"))}; },
     {HttpError::None, 302}, {HttpError::Redirects, 302}},
    {"HeadersAt1BytePerSecond", [] { return ReplyScript{ReplyStep::Drip("HTTP/1.1 200 OK\r\nX-Slow: yes\r\n\r\n", 1000)}; },
     {HttpError::Timeout, -1}, {HttpError::Timeout, -1}},
    {"SilentPeer", [] { return ReplyScript{ReplyStep::Hold()}; }, {HttpError::Timeout, 0}, {HttpError::Timeout, 0}},
    {"ClosedPort", nullptr, {HttpError::Connect, 0}, {HttpError::Connect, 0}, Row::Target::ClosedPort},
    {"InvalidHost", nullptr, {HttpError::Connect, 0}, {HttpError::Connect, 0}, Row::Target::InvalidHost},
    {"OneMiBOfHeaders",
     [] { return ReplyScript{ReplyStep::Send("HTTP/1.1 200 OK\r\n"), ReplyStep::Repeat("X-Pad: " + std::string(90, 'h') + "\r\n", 10923), ReplyStep::Send("\r\n")}; },
     {HttpError::TooLarge, 200}, {HttpError::TooLarge, 200}},
    {"OneHeaderLineOfOneMiB",
     [] { return ReplyScript{ReplyStep::Send("HTTP/1.1 200 OK\r\nX-Huge: "), ReplyStep::Repeat(std::string(1024, 'h'), 1024), ReplyStep::Send("\r\n\r\n")}; },
     {HttpError::TooLarge, 200}, {HttpError::TooLarge, 200}},
    {"SelfSignedHttps", [] { return Respond(200, "should not be read"); }, {HttpError::Tls, 0}, {HttpError::Tls, 0},
     Row::Target::Tls},
};

struct MatrixCase {
  const Row* row;
  Shape shape;
};

std::string CaseName(const ::testing::TestParamInfo<MatrixCase>& info) {
  return std::string(info.param.shape == Shape::ApiPost ? "ApiPost_" : "ImageGet_") + info.param.row->name;
}

void PrintTo(const MatrixCase& c, std::ostream* os) { *os << c.row->name; }

std::vector<MatrixCase> AllCases() {
  std::vector<MatrixCase> cases;
  for (const Row& row : kRows)
    for (Shape shape : {Shape::ApiPost, Shape::ImageGet}) cases.push_back({&row, shape});
  return cases;
}

class HttpFaultMatrix : public ::testing::TestWithParam<MatrixCase> {
 protected:
  void SetUp() override { testing_support::BypassProxies(); }
};

}  // namespace

// Each case is its own test (and process under ctest), so the rows run side
// by side and each heap figure is its own.
TEST_P(HttpFaultMatrix, FailsInTimeWithinMemoryAndTheClientStaysUsable) {
  const Row& row = *GetParam().row;
  const Shape shape = GetParam().shape;
  const Expect expect = shape == Shape::ApiPost ? row.api : row.image;

  LoopbackServer server([&](const RawRequest& r) {
    if (r.target == "/good") return Respond(200, "good");
    return row.script ? row.script() : Respond(200, "unused");
  });
  std::unique_ptr<testing_support::SelfSignedTls> tls;
  std::unique_ptr<LoopbackServer> tlsServer;
  std::string url = server.Url("/row");
  switch (row.target) {
    case Row::Target::Server: break;
    case Row::Target::ClosedPort: url = "http://127.0.0.1:" + std::to_string(testing_support::ClosedLoopbackPort()) + "/row"; break;
    case Row::Target::InvalidHost: url = "http://cross-promo.invalid/row"; break;
    case Row::Target::Tls:
      tls = std::make_unique<testing_support::SelfSignedTls>();
      tlsServer = std::make_unique<LoopbackServer>([&](const RawRequest&) { return row.script(); }, tls->Context());
      url = tlsServer->Url("/row");
      break;
  }

  Http http;
  // Warm up what a first transfer sets up once (connection cache, TLS
  // library and its trust store), so the heap figure is the row's own.
  {
    HttpTransfer warm = http.Send(Make(shape, server.Url("/good")));
    ASSERT_TRUE(testing_support::PollUntilDone(http, warm).finished);
    ASSERT_TRUE(warm.Result().Ok()) << warm.Result().message;
    if (tlsServer) {
      HttpTransfer tlsWarm = http.Send(Make(shape, url));
      const auto cold = testing_support::PollUntilDone(http, tlsWarm);
      EXPECT_LT(cold.slowestPoll, kFrameBudget) << "the first TLS handshake loads the trust store";
    }
  }

  const size_t before = HeapInUse();
  size_t peak = before;
  HttpTransfer t = http.Send(Make(shape, url));
  const auto stats = testing_support::PollUntil(
      http, [&] { return t.Done(); }, std::chrono::milliseconds(static_cast<int>(kTimeout * 1000)) + 1500ms,
      [&] { peak = std::max(peak, HeapInUse()); });

  ASSERT_TRUE(stats.finished) << "still running past the time-out";
  const HttpResult& r = t.Result();
  EXPECT_EQ(r.error, expect.error) << r.message;
  if (expect.status >= 0) {
    EXPECT_EQ(r.status, expect.status) << r.message;
  }
  EXPECT_EQ(r.Ok(), r.message.empty()) << r.message;
  EXPECT_LE(stats.elapsed, std::chrono::milliseconds(static_cast<int>(kTimeout * 1000)) + 1s);
  EXPECT_LT(stats.slowestPoll, kFrameBudget);
  const size_t cap = shape == Shape::ApiPost ? (64u << 10) : (2u << 20);
  EXPECT_LT(peak - before, cap + (1u << 20)) << "heap grew by " << (peak - before);
  EXPECT_LE(r.body.size(), cap);
  EXPECT_EQ(r.body.find(kFile), std::string::npos);
  if (expect.status == 500) {
    EXPECT_NE(r.body.find("\"boom\""), std::string::npos);
  }

  HttpTransfer good = http.Send(Make(shape, server.Url("/good")));
  ASSERT_TRUE(testing_support::PollUntilDone(http, good).finished);
  EXPECT_TRUE(good.Result().Ok()) << good.Result().message;
  EXPECT_EQ(good.Result().body, "good");
}

INSTANTIATE_TEST_SUITE_P(Rows, HttpFaultMatrix, ::testing::ValuesIn(AllCases()), CaseName);

// A stuck peer holds only its own transfer: a good request beside it
// finishes at loopback speed.
TEST(HttpFaultMatrixTogether, AStuckTransferDoesNotHoldUpAnother) {
  testing_support::BypassProxies();
  LoopbackServer server([](const RawRequest& r) {
    if (r.target == "/good") return Respond(200, "good");
    if (r.target == "/drip") return ReplyScript{ReplyStep::Send(Head("Content-Length: 50\r\n")), ReplyStep::Drip(std::string(50, 'd'), 100)};
    return ReplyScript{ReplyStep::Hold()};
  });
  Http http;
  HttpTransfer silent = http.Send(Make(Shape::ApiPost, server.Url("/silent")));
  HttpTransfer drip = http.Send(Make(Shape::ImageGet, server.Url("/drip")));
  HttpTransfer good = http.Send(Make(Shape::ImageGet, server.Url("/good")));
  const auto stats = testing_support::PollUntilDone(http, good);
  ASSERT_TRUE(stats.finished);
  EXPECT_EQ(good.Result().body, "good");
  EXPECT_FALSE(silent.Done());
  EXPECT_FALSE(drip.Done());
  EXPECT_EQ(http.ActiveTransfers(), 2u);
}
