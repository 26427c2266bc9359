// Remote settings over HTTP against a loopback server: a good document is
// applied and kept for the next start; every bad answer keeps the values,
// warns with the source named and raises nothing; a fetch asked for while
// one runs starts no second request.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/HttpRemoteSettingsSource.h"
#include "support/HttpPolling.h"
#include "support/LoopbackServer.h"
#include "support/ScratchDir.h"

using namespace engine;
using namespace std::chrono_literals;
using testing_support::LoopbackServer;
using testing_support::RawRequest;
using testing_support::ReplyScript;
using testing_support::ReplyStep;
using testing_support::Respond;

namespace {

std::string ReadText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct HttpRemoteSettings : ::testing::Test {
  void SetUp() override { testing_support::BypassProxies(); }

  // Installs a source for `path` on the server and counts Updated.
  HttpRemoteSettingsSource& Attach(const LoopbackServer& server, const std::string& path) {
    auto source = std::make_unique<HttpRemoteSettingsSource>(http, server.Url(path), dir.Path());
    HttpRemoteSettingsSource& ref = *source;
    settings.SetSource(std::move(source));
    settings.Updated.AddListener([this] { ++updates; });
    return ref;
  }
  void WaitForAnswer(HttpRemoteSettingsSource& source) {
    testing_support::PollUntil(http, [&] { return !source.Fetching(); }, 5s);
    http.Poll();  // the completion runs in the Poll after the transfer ends
  }

  testing_support::ScratchDir dir;
  Http http;
  RemoteSettings settings;
  CaptureSink log;
  int updates = 0;
};

}  // namespace

TEST_F(HttpRemoteSettings, AGoodDocumentIsAppliedAndKeptForTheNextStart) {
  const std::string doc = R"({"ads":"{\"on\":true}","game_config":"abc"})";
  LoopbackServer server([&](const RawRequest& r) {
    // Three hops are followed to the document.
    if (r.target == "/a") return ReplyScript{ReplyStep::Send("HTTP/1.1 302 Found\r\nLocation: /b\r\nContent-Length: 0\r\n\r\n")};
    if (r.target == "/b") return ReplyScript{ReplyStep::Send("HTTP/1.1 301 Moved\r\nLocation: /c\r\nContent-Length: 0\r\n\r\n")};
    if (r.target == "/c") return ReplyScript{ReplyStep::Send("HTTP/1.1 307 Moved\r\nLocation: /doc\r\nContent-Length: 0\r\n\r\n")};
    return Respond(200, doc, "Content-Type: application/json\r\n");
  });
  HttpRemoteSettingsSource& source = Attach(server, "/a");
  EXPECT_FALSE(source.ReadCacheAtStart(settings)) << "nothing cached yet";
  settings.ForceUpdate();
  WaitForAnswer(source);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(settings.GetString("game_config"), "abc");
  EXPECT_EQ(settings.GetString("ads"), R"({"on":true})");
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);

  ASSERT_TRUE(std::filesystem::exists(source.CachePath()));
  struct stat st {};
  ASSERT_EQ(stat(source.CachePath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600);
  EXPECT_EQ(ReadText(source.CachePath()), doc);
  size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.Path())) files += e.is_regular_file();
  EXPECT_EQ(files, 1u) << "no temp file left behind";

  // The next start reads the cache without raising Updated.
  RemoteSettings next;
  int nextUpdates = 0;
  next.Updated.AddListener([&] { ++nextUpdates; });
  HttpRemoteSettingsSource again(http, server.Url("/a"), dir.Path());
  EXPECT_TRUE(again.ReadCacheAtStart(next));
  EXPECT_EQ(next.GetString("game_config"), "abc");
  EXPECT_EQ(nextUpdates, 0);
}

TEST_F(HttpRemoteSettings, AFailedFetchKeepsValuesAndCacheWarnsAndRaisesNothing) {
  struct Case {
    const char* name;
    ReplyScript reply;
  };
  const std::string deep = std::string(40, '[') + std::string(40, ']');
  const Case cases[] = {
      {"server error", Respond(500, R"({"a":"b"})")},
      {"no content", Respond(204, "")},
      {"not JSON", Respond(200, "<html>hello</html>")},
      {"an array", Respond(200, R"(["a","b"])")},
      {"a value that is not a text", Respond(200, R"({"a":1})")},
      {"nested too deep", Respond(200, R"({"a":)" + deep + "}")},
      {"over 1 MiB", Respond(200, R"({"a":")" + std::string(1u << 20, 'x') + R"("})")},
      {"truncated", ReplyScript{ReplyStep::Send("HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\n{\"a\":")}},
      {"redirect loop", ReplyScript{ReplyStep::Send("HTTP/1.1 302 Found\r\nLocation: /doc\r\nContent-Length: 0\r\n\r\n")}},
  };
  size_t which = 0;
  LoopbackServer server([&](const RawRequest&) { return cases[which].reply; });
  HttpRemoteSettingsSource& source = Attach(server, "/doc?key=SECRET");
  settings.SetValues({{"kept", "yes"}});
  const std::string cached = R"({"kept":"yes"})";
  { std::ofstream(source.CachePath()) << cached; }

  for (which = 0; which < std::size(cases); ++which) {
    log.Clear();
    settings.ForceUpdate();
    WaitForAnswer(source);
    EXPECT_EQ(updates, 0) << cases[which].name;
    EXPECT_EQ(settings.GetString("kept"), "yes") << cases[which].name;
    EXPECT_EQ(settings.AllValues().size(), 1u) << cases[which].name;
    ASSERT_EQ(log.Count(LogLevel::Warning), 1) << cases[which].name;
    const std::string& line = log.Lines()[0].message;
    EXPECT_NE(line.find("remote settings unchanged: "), std::string::npos) << line;
    EXPECT_NE(line.find(server.Url("/doc")), std::string::npos) << line;
    EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
    EXPECT_EQ(ReadText(source.CachePath()), cached) << cases[which].name;
  }
}

TEST_F(HttpRemoteSettings, AFetchAskedForMidFetchStartsNone) {
  LoopbackServer server([](const RawRequest&) {
    return ReplyScript{ReplyStep::Pause(150), ReplyStep::Send("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\n{\"a\":\"1\"}")};
  });
  HttpRemoteSettingsSource& source = Attach(server, "/doc");
  settings.ForceUpdate();
  http.Poll();
  settings.ForceUpdate();
  settings.ForceUpdate();
  EXPECT_TRUE(source.Fetching());
  WaitForAnswer(source);
  EXPECT_EQ(server.RequestCount(), 1);
  EXPECT_EQ(updates, 1);
  settings.ForceUpdate();  // once the first has answered, a new one may start
  WaitForAnswer(source);
  EXPECT_EQ(server.RequestCount(), 2);
  EXPECT_EQ(updates, 2);
}

TEST_F(HttpRemoteSettings, AnUnusableCacheIsIgnoredWithAWarning) {
  LoopbackServer server([](const RawRequest&) { return Respond(200, "{}"); });
  HttpRemoteSettingsSource& source = Attach(server, "/doc");
  settings.SetValues({{"built_in", "1"}});
  { std::ofstream(source.CachePath()) << R"({"a": 5})"; }
  EXPECT_FALSE(source.ReadCacheAtStart(settings));
  EXPECT_EQ(settings.GetString("built_in"), "1");
  ASSERT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_NE(log.Lines()[0].message.find(source.CachePath().string()), std::string::npos);
}

// With no cache folder (a headless run has no save folder) the document is
// applied and nothing is written anywhere, the working folder included.
TEST_F(HttpRemoteSettings, WithoutACacheFolderNothingIsKept) {
  LoopbackServer server([&](const RawRequest&) { return Respond(200, R"({"game_config":"abc"})", ""); });
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  auto owned = std::make_unique<HttpRemoteSettingsSource>(http, server.Url("/doc"), std::filesystem::path());
  HttpRemoteSettingsSource& source = *owned;
  settings.SetSource(std::move(owned));
  EXPECT_FALSE(source.ReadCacheAtStart(settings));
  settings.ForceUpdate();
  WaitForAnswer(source);
  EXPECT_EQ(settings.GetString("game_config"), "abc");
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path())) << "no cache, no temp file";
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
  std::filesystem::current_path(before);
}
