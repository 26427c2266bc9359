// The HTTP client against a loopback peer: what a request sends, what a
// result holds, URLs refused before any traffic, and a transfer ended by
// dropping its handle or stopping the routine that awaits it.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/services/CurlLibrary.h"
#include "engine/services/Http.h"
#include "support/HttpPolling.h"
#include "support/LoopbackServer.h"

using namespace engine;
using namespace std::chrono_literals;
using testing_support::LoopbackServer;
using testing_support::PollUntilDone;
using testing_support::RawRequest;
using testing_support::ReplyScript;
using testing_support::ReplyStep;
using testing_support::Respond;

namespace {

struct Host : Component {};

struct HttpFixture : ::testing::Test {
  void SetUp() override { testing_support::BypassProxies(); }
  Http http;
};

}  // namespace

TEST_F(HttpFixture, PostSendsBodyAndHeadersAndGetsTheAnswer) {
  LoopbackServer server([](const RawRequest&) { return Respond(201, R"({"ok":true})"); });
  HttpRequest request;
  request.method = HttpMethod::Post;
  request.url = server.Url("/api/v1/ad?api_key=SECRETKEY");
  request.headers = {"Content-Type: application/json"};
  request.body = std::string(3000, 'x');  // over the size at which libcurl would wait for "100 Continue"
  HttpTransfer t = http.Send(request);
  const auto stats = PollUntilDone(http, t);
  ASSERT_TRUE(stats.finished);
  EXPECT_TRUE(t.Result().Ok()) << t.Result().message;
  EXPECT_EQ(t.Result().status, 201);
  EXPECT_EQ(t.Result().body, R"({"ok":true})");

  ASSERT_EQ(server.RequestCount(), 1);
  const RawRequest seen = server.Requests()[0];
  EXPECT_EQ(seen.method, "POST");
  EXPECT_EQ(seen.target, "/api/v1/ad?api_key=SECRETKEY");
  EXPECT_NE(seen.headers.find("Content-Type: application/json\r\n"), std::string::npos);
  EXPECT_EQ(seen.headers.find("Expect:"), std::string::npos);
  EXPECT_EQ(seen.headers.find("Accept-Encoding"), std::string::npos);
  EXPECT_EQ(seen.body, request.body);
}

TEST_F(HttpFixture, FailureMessagesLeaveOutQueryUserInfoAndTheAnswer) {
  LoopbackServer server([](const RawRequest&) {
    return ReplyScript{ReplyStep::Send("HTTP/1.1 200 OK\r\nX-Leak: HEADERTEXT\r\nContent-Length: 100\r\n\r\nBODYTEXT"),
                       ReplyStep::Reset()};
  });
  const std::string url = "http://user:PASSWORD@127.0.0.1:" + std::to_string(server.Port()) + "/p/a?api_key=SECRETKEY#frag";
  HttpTransfer t = http.Send(HttpRequest::Get(url));
  ASSERT_TRUE(PollUntilDone(http, t).finished);
  const std::string& message = t.Result().message;
  EXPECT_EQ(t.Result().error, HttpError::Transfer);
  EXPECT_NE(message.find("GET http://127.0.0.1:" + std::to_string(server.Port()) + "/p/a"), std::string::npos) << message;
  for (const char* secret : {"SECRETKEY", "PASSWORD", "api_key", "frag", "HEADERTEXT", "BODYTEXT"})
    EXPECT_EQ(message.find(secret), std::string::npos) << secret << " in: " << message;
}

TEST_F(HttpFixture, RefusesBadUrlsBeforeAnyTraffic) {
  struct Case {
    std::string url;
    HttpError error;
  };
  const Case cases[] = {
      {"", HttpError::Url},
      {"ftp://127.0.0.1/file", HttpError::Url},
      {"file:///etc/passwd", HttpError::Url},
      {"market://details?id=io.vorple.game", HttpError::Url},
      {"http://", HttpError::Url},
      {"http://127.0.0.1/a b", HttpError::Url},
      {"http://127.0.0.1/a\nb", HttpError::Url},
      {"https://127.0.0.1/" + std::string(2100, 'a'), HttpError::Url},
      {"http://nowhere.invalid/x", HttpError::Connect},
      {"http://NOWHERE.INVALID./x", HttpError::Connect},
  };
  for (const Case& c : cases) {
    bool heard = false;
    HttpTransfer t = http.Send(HttpRequest::Get(c.url), [&](const HttpResult&) { heard = true; });
    EXPECT_TRUE(t.Done()) << c.url;
    EXPECT_EQ(t.Result().error, c.error) << c.url;
    EXPECT_EQ(t.Result().status, 0);
    EXPECT_FALSE(t.Result().message.empty());
    EXPECT_FALSE(heard) << "completions run from Poll, not from Send";
    http.Poll();
    EXPECT_TRUE(heard) << c.url;
  }
  EXPECT_EQ(http.ActiveTransfers(), 0u);
}

TEST_F(HttpFixture, DroppingOrCancellingEndsTheTransferAndItsCompletion) {
  LoopbackServer server([](const RawRequest&) { return ReplyScript{ReplyStep::Hold()}; });
  int heard = 0;
  {
    HttpTransfer dropped = http.Send(HttpRequest::Get(server.Url("/hold")), [&](const HttpResult&) { ++heard; });
    http.Poll();
    EXPECT_EQ(http.ActiveTransfers(), 1u);
  }
  EXPECT_EQ(http.ActiveTransfers(), 0u);

  HttpTransfer cancelled = http.Send(HttpRequest::Get(server.Url("/hold")), [&](const HttpResult&) { ++heard; });
  http.Poll();
  cancelled.Cancel();
  EXPECT_TRUE(cancelled.Done());
  EXPECT_EQ(cancelled.Result().error, HttpError::Transfer);
  EXPECT_EQ(http.ActiveTransfers(), 0u);

  // A refused request's pending completion is dropped with its handle too.
  { HttpTransfer refused = http.Send(HttpRequest::Get("nope"), [&](const HttpResult&) { ++heard; }); }
  http.Poll();
  EXPECT_EQ(heard, 0);
}

TEST_F(HttpFixture, ARoutineAwaitsItsTransferAndStoppingItCancels) {
  LoopbackServer server([](const RawRequest& r) {
    return r.target == "/hold" ? ReplyScript{ReplyStep::Hold()} : Respond(200, "icon");
  });
  Scene scene;
  Host& host = scene.CreateObject("host").AddComponent<Host>();
  std::string got;
  auto fetch = [&](std::string url) -> Routine {
    HttpTransfer t = http.Send(HttpRequest::Get(std::move(url)));
    co_await t.Finished();
    got = t.Result().Ok() ? t.Result().body : "error";
  };
  host.StartRoutine(fetch(server.Url("/icon")));
  for (int i = 0; i < 1000 && got.empty(); ++i) {
    http.Poll();
    scene.Step(1.0f / 60.0f);
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(got, "icon");

  got.clear();
  RoutineHandle h = host.StartRoutine(fetch(server.Url("/hold")));
  for (int i = 0; i < 5; ++i) {
    http.Poll();
    scene.Step(1.0f / 60.0f);
  }
  EXPECT_EQ(http.ActiveTransfers(), 1u);
  host.StopRoutine(h);
  EXPECT_EQ(http.ActiveTransfers(), 0u);
  EXPECT_TRUE(got.empty());
}

TEST_F(HttpFixture, CompletionsMaySendAgainAndTheClientOutlivesNothing) {
  LoopbackServer server([](const RawRequest& r) { return Respond(200, r.target); });
  std::string second;
  HttpTransfer next;
  HttpTransfer first = http.Send(HttpRequest::Get(server.Url("/one")), [&](const HttpResult& r) {
    EXPECT_EQ(r.body, "/one");
    next = http.Send(HttpRequest::Get(server.Url("/two")), [&](const HttpResult& r2) { second = r2.body; });
  });
  testing_support::PollUntil(http, [&] { return !second.empty(); }, 5s);
  EXPECT_EQ(second, "/two");

  // Transfers still running when the client goes away read as cancelled.
  auto client = std::make_unique<Http>();
  LoopbackServer silent([](const RawRequest&) { return ReplyScript{ReplyStep::Hold()}; });
  HttpTransfer orphan = client->Send(HttpRequest::Get(silent.Url("/")));
  client->Poll();
  client.reset();
  EXPECT_TRUE(orphan.Done());
  EXPECT_EQ(orphan.Result().error, HttpError::Transfer);
  orphan.Cancel();  // harmless once the client is gone
}

TEST(CurlLibraryLoad, AMissingOrForeignLibraryLeavesHttpOffWithALineThatNamesIt) {
  struct Case {
    const char* soname;
    const char* logged;  // what the error line must name
  };
  const Case cases[] = {
      {"libvorple-no-such-library.so.0", "libvorple-no-such-library.so.0 could not be loaded"},
      {"libm.so.6", "libm.so.6 has no curl_global_init"},  // loads, but is not libcurl
  };
  for (const Case& c : cases) {
    engine::CaptureSink lines;
    EXPECT_EQ(engine::CurlLibrary::Load(c.soname), nullptr) << c.soname;
    EXPECT_TRUE(lines.Contains(engine::LogLevel::Error, c.logged)) << c.soname;
  }
  // The real one has every call the client makes.
  EXPECT_NE(engine::CurlLibrary::Get(), nullptr);
}
