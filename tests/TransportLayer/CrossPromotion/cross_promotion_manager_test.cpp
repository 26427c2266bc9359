// The cross-promotion client against the local server run in-process (and a
// scripted raw peer for answers the server never gives), driven frame by
// frame as the game loop does: Http polled, then the scene stepped.
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "CrossPromoServer.h"
#include "TransportLayer/CrossPromotion/CrossPromotionRecords.h"
#include "TransportLayer/CrossPromotion/Production/CrossPromotionManager.h"
#include "TransportLayer/RemoteSettings/QuillmoorSecurity.h"
#include "TransportLayer/TransportLayer.h"
#include "engine/core/Clock.h"
#include "engine/core/Locator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Image.h"
#include "engine/services/Application.h"
#include "engine/services/Base64.h"
#include "engine/services/Http.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/services/Png.h"
#include "support/HttpPolling.h"
#include "support/LoopbackServer.h"
#include "support/PngFixtures.h"

namespace {

namespace tl = Quillmoor::TransportLayer;
using Quillmoor::Security::QuillmoorSecurity;
using engine::NetworkReachability;
using namespace std::chrono_literals;

// Takes the client through its whole round, from the ad call and the icon download to the click
// report, over loopback connections. The fixture registers Http, the application, a manual clock
// and in-memory prefs as services, and a runner in a scene carries the client's routines. A test
// calls Initialize, then RequestAd, and runs frames until a condition holds. Answers come from the
// local server in a chosen mode or from a scripted peer that uses Sealed and FillJson. Results are
// read from the load count, the prefs, the captured log and the list of opened addresses.
constexpr const char* kKey = "k0k1k2k3k4k5k6k7k8k9kakbkckdkekf";
constexpr const char* kSecret = "Zp3mKq8RtW2yLc6NvB1xHd5JfG9sTa4E";
// The icon's key under the local server's default campaign.
constexpr const char* kCacheKey = "lanternfish-launch-lanternfish-icon-3";

// Encrypts with the same secret that Config gives the client, so the client can open the answer.
// Cases that need an unreadable answer write their body by hand instead.
std::string Sealed(const std::string& json) {
  return tl::EnvelopeText(QuillmoorSecurity::EncryptStringAES(json, kSecret).text);
}

// Only the image address varies. With campaign id "c", version "1" and an address ending in
// /icon.png, the client's cache key becomes "c-icon-1", which the unusable-icon test looks up.
std::string FillJson(const std::string& imageUrl) {
  return nlohmann::json{{"status", "FILL"},
                        {"req_id", "r-1"},
                        {"project", {{"store_url", "https://promo.example/app"}, {"bundle_id", "b"}}},
                        {"campaign", {{"id", "c"}, {"version", "1"}, {"image_url", imageUrl}}},
                        {"strategy", {{"id", "s"}, {"version", "1"}}}}
      .dump();
}

// One pixel wide, so a test can tell this picture from the local server's icon, which is 128 wide.
std::vector<uint8_t> OnePixelPng() {
  engine::Image image(1, 1);
  std::vector<uint8_t> png;
  engine::png::Encode(image, png);
  return png;
}

// Member order matters here: members are built from top to bottom and destroyed in reverse. Each
// service registration stands below the object it points to, so it is gone before that object is.
class CrossPromotionClient : public ::testing::Test {
 protected:
  CrossPromotionClient() {
    testing_support::BypassProxies();
    // Online by default, so requests go out without further setup. A test that needs another state
    // sets it before RequestAd.
    app.SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    runner = &scene.CreateObject("runner").AddComponent<tl::RoutineRunner>();
  }

  // Must run before a test asks for server->BaseUrl(). A second call replaces the earlier server,
  // as the no-fill test does for each mode. A failed ASSERT_TRUE leaves only this helper, and
  // needs it to return void.
  void StartServer(crosspromo::Mode mode) {
    crosspromo::ServerOptions o;
    o.mode = mode;
    o.apiKey = kKey;
    o.apiSecret = kSecret;
    server = std::make_unique<crosspromo::CrossPromoServer>(o);
    std::string error;
    ASSERT_TRUE(server->Start(&error)) << error;
  }

  // Gives a key and secret the client accepts; the test for bad settings overwrites one of them at
  // a time. BUILD 41 comes back as app_build in the request.
  tl::CrossPromotionConfig Config(std::string baseUrl) const {
    tl::CrossPromotionConfig c;
    c.API_KEY = kKey;
    c.API_SECRET = kSecret;
    c.BUILD = 41;
    c.baseUrl = std::move(baseUrl);
    return c;
  }

  // One game frame: the transfers move, then the routines run.
  void Frame() {
    http.Poll();
    scene.Step(1.0f / 60.0f);
    // Real time for the peer to answer. The scene moves on by 1/60 s, about 16.7 ms, for a sleep
    // of 1 ms, so scene time can run well ahead of the wall clock.
    std::this_thread::sleep_for(1ms);
  }
  // Tests the condition before the first frame, so one that already holds costs no frame. The
  // limit is wall-clock time from steady_clock and does not depend on the fixture's manual clock.
  // Returns false once the limit has passed.
  bool FramesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 3s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      Frame();
    }
    return true;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Runs frames until the client has nothing in flight.
  void Settle() {
    // A routine may need a frame or more before it starts its transfer, so a count of zero read at
    // once could mean "not begun yet". The frames after the wait let the routines act on what
    // arrived.
    Frames(3);
    FramesUntil([&] { return http.ActiveTransfers() == 0; });
    Frames(3);
  }
  // Counts OnCrossPromotionLoaded.
  void Listen() {
    // Each call adds one more listener. Tests that call it in a loop remove the listeners at the
    // end of the round, or a single load would count more than once.
    client.OnCrossPromotionLoaded.AddListener([this](const tl::CampaignImage& image) {
      ++loaded;
      lastImage = image;
    });
  }

  engine::CaptureSink log;
  engine::Http http;
  engine::Application app{engine::ApplicationSettings{"io.vorple.tests", "true", 60}};
  // Moves only when told to, which lets a test compare client_ts with the clock for equality.
  engine::ManualClock clock;
  engine::MemoryPrefs prefs;
  engine::ScopedService<engine::Http> httpService{&http};
  engine::ScopedService<engine::Application> appService{&app};
  engine::ScopedService<engine::Clock> clockService{&clock};
  engine::ScopedService<engine::Prefs> prefsService{&prefs};
  std::unique_ptr<crosspromo::CrossPromoServer> server;
  std::vector<std::string> opened;
  // Stands in for opening a browser: it notes the address and reports success. The refusal test
  // passes an opener that returns false.
  tl::Production::CrossPromotionManager client{[this](std::string_view url) {
    opened.emplace_back(url);
    return true;
  }};
  int loaded = 0;
  tl::CampaignImage lastImage;
  // Last: the routines stop before the client they use goes.
  engine::Scene scene{1};
  tl::RoutineRunner* runner = nullptr;
};

TEST_F(CrossPromotionClient, AFillBringsTheIconAndTheRequestSaysWhoAsks) {
  StartServer(crosspromo::Mode::Fill);
  Listen();
  client.Initialize(runner, Config(server->BaseUrl()));
  ASSERT_TRUE(client.Initialized());
  client.RequestAd(3);
  ASSERT_TRUE(FramesUntil([&] { return loaded == 1; }));
  ASSERT_TRUE(lastImage);
  EXPECT_EQ(lastImage->Width(), 128);
  EXPECT_TRUE(client.IsAdLoaded());
  EXPECT_TRUE(client.IsAdShowed());
  EXPECT_EQ(server->ImageRequests(), 1);
  EXPECT_TRUE(prefs.HasKey(kCacheKey));

  const auto received = server->Received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].path, "/api/v1/ad");
  EXPECT_EQ(received[0].json.find('\n'), std::string::npos) << "compact";
  // ordered_json keeps the keys in the order of the text. Plain json sorts them, and "meta" would
  // then come first whatever the client wrote, so the check on the first key would mean nothing.
  const auto j = nlohmann::ordered_json::parse(received[0].json);
  EXPECT_EQ(j["type"], "REQUEST");
  EXPECT_EQ(j["placement"], (nlohmann::ordered_json{{"placement_type", "CENTER_LEFT"}}));
  const auto& meta = j["meta"];
  EXPECT_EQ(meta["session_id"], 3);
  EXPECT_EQ(meta["connection_type"], "carrier");
  EXPECT_EQ(meta["sdk_version"], "1.1");
  EXPECT_EQ(meta["platform"], "Android");
  EXPECT_EQ(meta["bundle_id"], "io.vorple.tests");
  EXPECT_EQ(meta["app_build"], 41);
  EXPECT_EQ(meta["advertising_id"], "");
  EXPECT_EQ(meta["client_ts"], clock.UtcMilliseconds());
  EXPECT_EQ(j.begin().key(), "type") << "the action's own fields first";

  // Runs over all captured lines of a complete, successful exchange, so neither credential may
  // appear in a log message at any level the sink captures.
  for (const auto& line : log.Lines()) {
    EXPECT_EQ(line.message.find(kKey), std::string::npos) << line.message;
    EXPECT_EQ(line.message.find(kSecret), std::string::npos) << line.message;
  }
}

TEST_F(CrossPromotionClient, ACachedIconIsShownWithoutAnImageRequestAndABrokenEntryIsFetchedAgain) {
  StartServer(crosspromo::Mode::Fill);
  Listen();
  // The entry is valid Base64 around something that is not a picture, so it passes the first
  // decoding step and fails at the image.
  prefs.SetString(kCacheKey, engine::Base64Encode(std::string_view("<html>not a picture</html>")));
  client.Initialize(runner, Config(server->BaseUrl()));
  client.RequestAd(1);
  ASSERT_TRUE(FramesUntil([&] { return loaded == 1; }));
  EXPECT_EQ(server->ImageRequests(), 1) << "an undecodable entry counts as absent";
  std::vector<uint8_t> cached;
  ASSERT_TRUE(engine::Base64Decode(prefs.GetString(kCacheKey), cached));
  EXPECT_EQ(cached, crosspromo::MakeIconPng()) << "overwritten with the download";

  // The campaign is asked for again, but its icon now comes from the prefs: two ad calls in total
  // and still one image request.
  client.RequestAd(2);
  EXPECT_FALSE(client.IsAdLoaded()) << "a new session drops the campaign at once";
  ASSERT_TRUE(FramesUntil([&] { return loaded == 2; }));
  EXPECT_EQ(server->ImageRequests(), 1);
  EXPECT_EQ(server->Received().size(), 2u);
}

TEST_F(CrossPromotionClient, WithoutAListenerTheIconWaitsForTheButtonToTakeIt) {
  StartServer(crosspromo::Mode::Fill);
  client.Initialize(runner, Config(server->BaseUrl()));
  EXPECT_EQ(client.GetAdTexture(), nullptr) << "nothing before a fill";
  EXPECT_FALSE(client.IsAdShowed());
  client.RequestAd(1);
  ASSERT_TRUE(FramesUntil([&] { return client.IsAdLoaded(); }));
  // Loaded and showed are separate states. With a listener the load event already counts as
  // showing; without one, the flag turns true only when GetAdTexture hands out the picture.
  EXPECT_FALSE(client.IsAdShowed());
  EXPECT_TRUE(client.GetAdTexture());
  EXPECT_TRUE(client.IsAdShowed());
}

TEST_F(CrossPromotionClient, OfflineTheRequestWaitsAndGoesOutOnceConnected) {
  StartServer(crosspromo::Mode::Fill);
  Listen();
  app.SetInternetReachability(NetworkReachability::NotReachable);
  client.Initialize(runner, Config(server->BaseUrl()));
  client.RequestAd(1);
  // Enough frames for a request to have gone out if the client did not wait for a connection.
  Frames(20);
  EXPECT_TRUE(server->Received().empty());
  app.SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
  ASSERT_TRUE(FramesUntil([&] { return loaded == 1; }));
  // The connection type is the one at sending time: RequestAd was called while offline, yet the
  // request says "wifi".
  EXPECT_EQ(nlohmann::json::parse(server->Received().at(0).json)["meta"]["connection_type"], "wifi");
}

TEST_F(CrossPromotionClient, NoFillsAndServerErrorsBringNothingAndRaiseNothing) {
  for (const auto mode : {crosspromo::Mode::NoFill, crosspromo::Mode::Error}) {
    StartServer(mode);
    Listen();
    bool failed = false;
    client.OnCrossPromotionFailed.AddListener([&] { failed = true; });
    client.Initialize(runner, Config(server->BaseUrl()));
    client.RequestAd(1);
    // Waits until the request has reached the server. Without this the checks below could pass
    // simply because nothing had happened yet.
    ASSERT_TRUE(FramesUntil([&] { return server->Received().size() == 1; }));
    Settle();
    EXPECT_FALSE(client.IsAdLoaded());
    EXPECT_EQ(loaded, 0);
    EXPECT_FALSE(failed);
    EXPECT_EQ(server->ImageRequests(), 0);
    // The failure listener holds a reference to this round's local flag, so it has to go before
    // the round ends. The load listener goes too, because the next round adds its own.
    client.OnCrossPromotionLoaded.RemoveAllListeners();
    client.OnCrossPromotionFailed.RemoveAllListeners();
  }
}

// Answers the local server never gives, played byte for byte. Each is one
// request: the ad call's answer, then (for fills) the icon's.
TEST_F(CrossPromotionClient, AnswersWithoutAUsableIconBringNothing) {
  const std::vector<uint8_t> pixel = OnePixelPng();
  std::vector<uint8_t> badCrc = pixel;
  // The signature takes 8 bytes, the chunk length 4, the type 4 and the IHDR data 13, so the CRC
  // starts at offset 8 + 4 + 4 + 13 = 29.
  badCrc[29] ^= 0xff;  // inside the IHDR's CRC
  // At four bytes a pixel this header announces 16384 x 16384 x 4 bytes, which is 1 GiB, from a
  // tiny file.
  const std::vector<uint8_t> huge = testing_support::PngHeader(16384, 16384);
  struct Case {
    const char* name;
    testing_support::ReplyScript ad;  // empty: a fill naming /icon.png
    testing_support::ReplyScript icon;
    const char* logged;  // a line the client writes, or nullptr
  };
  const auto bytes = [](const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); };
  const auto png = [&](const std::vector<uint8_t>& v) { return testing_support::Respond(200, bytes(v), "Content-Type: image/png\r\n"); };
  // Icon cases that log "texture is null" deliver a body that is no usable picture; the others
  // expect only the prefix, because there the transfer itself fails. Two cases probe size: one
  // declares 10 GB and then sends nothing more, the other declares no length and sends 200 chunks
  // of 0x100000 bytes, 200 MiB. A limit therefore has to work with and without a declared length.
  const std::vector<Case> cases = {
      {"204", testing_support::Respond(204, ""), {}, nullptr},
      {"302 to a fill", testing_support::Respond(302, "", "Location: /elsewhere\r\n"), {}, nullptr},
      {"400 plain error", testing_support::Respond(400, R"({"status":"ERROR","code":"INVALID_API_KEY","message":"no"})"), {},
       "INVALID_API_KEY"},
      {"200 not an envelope", testing_support::Respond(200, "<html>hello</html>"), {}, "Crosspromo - unreadable answer"},
      {"200 another secret", testing_support::Respond(200, R"({"data":"AAAAAAAAAAAAAAAAAAAAAA=="})"), {},
       "Crosspromo - unreadable answer"},
      {"icon: HTML with 200", {}, testing_support::Respond(200, "<html>a page</html>"),
       "cross - request texture error - texture is null"},
      {"icon: empty", {}, testing_support::Respond(200, ""), "cross - request texture error - texture is null"},
      {"icon: bad CRC", {}, png(badCrc), "cross - request texture error - texture is null"},
      {"icon: 16384 square header", {}, png(huge), "cross - request texture error - texture is null"},
      {"icon: truncated", {}, png(std::vector<uint8_t>(pixel.begin(), pixel.begin() + pixel.size() / 2)),
       "cross - request texture error - texture is null"},
      {"icon: reset mid-body", {},
       {testing_support::ReplyStep::Send("HTTP/1.1 200 OK\r\nContent-Length: 4000\r\n\r\n\x89PNG"),
        testing_support::ReplyStep::Reset()},
       "cross - request texture error - "},
      {"icon: redirect loop", {}, testing_support::Respond(302, "", "Location: /icon.png\r\n"),
       "cross - request texture error - "},
      {"icon: redirect to a file", {}, testing_support::Respond(302, "", "Location: file:///etc/passwd\r\n"),
       "cross - request texture error - "},
      {"icon: redirect to ftp", {}, testing_support::Respond(302, "", "Location: ftp://127.0.0.1/icon.png\r\n"),
       "cross - request texture error - "},
      {"icon: declares 10 GB", {},
       {testing_support::ReplyStep::Send("HTTP/1.1 200 OK\r\nContent-Length: 10000000000\r\n\r\n"),
        testing_support::ReplyStep::Hold()},
       "cross - request texture error - "},
      {"icon: 200 MiB chunked", {},
       {testing_support::ReplyStep::Send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"),
        testing_support::ReplyStep::Repeat("100000\r\n" + std::string(0x100000, 'x') + "\r\n", 200)},
       "cross - request texture error - "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fill must name the peer's own address, which exists only once the peer is built. The
    // handler therefore goes through this pointer, which is set before the client sends its first
    // request.
    testing_support::LoopbackServer* self = nullptr;
    testing_support::LoopbackServer peer([&](const testing_support::RawRequest& r) {
      // A prefix test, so a query string after the path still matches.
      if (r.target.rfind("/api/v1/ad", 0) == 0)
        return c.ad.empty() ? testing_support::Respond(200, Sealed(FillJson(self->Url("/icon.png")))) : c.ad;
      // Behind the redirect stands a perfectly good fill. A client that followed it would load an
      // icon, and the request would also show up in the peer's list.
      if (r.target == "/elsewhere") return testing_support::Respond(200, Sealed(FillJson(self->Url("/icon.png"))));
      return c.icon;
    });
    self = &peer;
    prefs.DeleteAll();
    // Several cases expect the same line, so one left over from the case before would satisfy the
    // check.
    log.Clear();
    Listen();
    client.Initialize(runner, Config(peer.Url("")));
    client.RequestAd(1);
    // At least one rather than exactly one, because the icon request may already have arrived when
    // the count is read.
    ASSERT_TRUE(FramesUntil([&] { return peer.RequestCount() >= 1; }));
    Settle();
    EXPECT_FALSE(client.IsAdLoaded());
    EXPECT_EQ(loaded, 0);
    EXPECT_FALSE(prefs.HasKey("c-icon-1")) << "nothing cached";
    if (c.logged) {
      EXPECT_TRUE(log.Contains(c.logged)) << (log.Lines().empty() ? "" : log.Lines().back().message);
    }
    for (const auto& r : peer.Requests()) EXPECT_NE(r.target, "/elsewhere") << "API calls follow no redirect";
    client.OnCrossPromotionLoaded.RemoveAllListeners();
  }
}

TEST_F(CrossPromotionClient, ANewSessionCancelsTheIconDownloadOfTheOldOne) {
  testing_support::LoopbackServer* self = nullptr;
  // Chooses which icon the next fill names; the test sets it before each RequestAd.
  int session = 0;
  testing_support::LoopbackServer peer([&](const testing_support::RawRequest& r) {
    if (r.target.rfind("/api/v1/ad", 0) == 0)
      return testing_support::Respond(200, Sealed(FillJson(self->Url(session == 1 ? "/slow.png" : "/fast.png"))));
    // Sends nothing and keeps the connection open, so the first session's download is still
    // pending when the second one begins.
    if (r.target == "/slow.png") return testing_support::ReplyScript{testing_support::ReplyStep::Hold()};
    const std::vector<uint8_t> png = OnePixelPng();
    return testing_support::Respond(200, std::string(png.begin(), png.end()));
  });
  self = &peer;
  Listen();
  client.Initialize(runner, Config(peer.Url("")));
  session = 1;
  client.RequestAd(1);
  // Two requests mean the ad call and the slow icon. Starting the new session earlier could cancel
  // the ad call instead of the download.
  ASSERT_TRUE(FramesUntil([&] { return peer.RequestCount() == 2; }));  // the slow icon is on its way
  session = 2;
  client.RequestAd(2);
  ASSERT_TRUE(FramesUntil([&] { return loaded == 1; }));
  // Gives a leftover download the chance to finish and raise a second load, which the count below
  // would reveal.
  Settle();
  EXPECT_EQ(http.ActiveTransfers(), 0u) << "the held download was cancelled";
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(lastImage->Width(), 1);
}

TEST_F(CrossPromotionClient, TwoTapsReportOnceAndOpenTheStoreOnce) {
  StartServer(crosspromo::Mode::Fill);
  client.Initialize(runner, Config(server->BaseUrl()));
  client.RequestAd(4);
  ASSERT_TRUE(FramesUntil([&] { return client.IsAdLoaded(); }));
  client.ShowStorePage(4);
  // No frame has run since the first tap, so its report is still being sent and this tap must add
  // neither a report nor an opening.
  client.ShowStorePage(4);
  EXPECT_TRUE(client.ClickSending());
  ASSERT_TRUE(FramesUntil([&] { return !client.ClickSending(); }));
  // A second opening could come some frames after the first, so the test runs on a little before
  // it counts.
  Frames(5);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], crosspromo::Campaign{}.storeUrl);
  const auto received = server->Received();
  ASSERT_EQ(received.size(), 2u) << "one request, one click";
  EXPECT_EQ(received[1].path, "/api/v1/action");
  EXPECT_NE(received[1].json.find("\n    \""), std::string::npos) << "pretty-printed with four spaces";
  const auto j = nlohmann::json::parse(received[1].json);
  EXPECT_EQ(j["type"], "CLICK");
  EXPECT_EQ(j["meta"]["session_id"], 4);
  EXPECT_EQ(j["data"]["campaign"]["id"], crosspromo::Campaign{}.id);
  EXPECT_EQ(j["data"]["strategy"]["id"], crosspromo::Campaign{}.strategyId);
  EXPECT_FALSE(j["data"]["req_id"].get<std::string>().empty());
}

TEST_F(CrossPromotionClient, AClickStillOpensTheStoreWhenTheServerIsGoneOrANewSessionDroppedTheCampaign) {
  StartServer(crosspromo::Mode::Fill);
  client.Initialize(runner, Config(server->BaseUrl()));
  client.RequestAd(1);
  ASSERT_TRUE(FramesUntil([&] { return client.IsAdLoaded(); }));
  server->Stop();
  client.ShowStorePage(1);
  // Offline first, so the new session's own request stays waiting while RequestAd still drops the
  // old campaign at once. The click must therefore hold on to the store address it started with.
  app.SetInternetReachability(NetworkReachability::NotReachable);
  client.RequestAd(2);  // drops the campaign while the report is under way
  // The usual limit of three seconds would end before the report's time-out, hence six.
  EXPECT_TRUE(FramesUntil([&] { return !opened.empty(); }, 6s)) << "by the five-second time-out";
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], crosspromo::Campaign{}.storeUrl);
  EXPECT_FALSE(client.ClickSending());
}

TEST_F(CrossPromotionClient, ARefusedStorePageIsLoggedAndTheNextTapWorks) {
  StartServer(crosspromo::Mode::Fill);
  // A second client on the fixture's runner and services, with an opener that refuses.
  tl::Production::CrossPromotionManager refusing([](std::string_view) { return false; });
  refusing.Initialize(runner, Config(server->BaseUrl()));
  refusing.RequestAd(1);
  ASSERT_TRUE(FramesUntil([&] { return refusing.IsAdLoaded(); }));
  refusing.ShowStorePage(1);
  ASSERT_TRUE(FramesUntil([&] { return !refusing.ClickSending(); }));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Crosspromo - the store page could not be opened"));
  // The refusal must end the click: if ClickSending stayed true, this tap would be ignored like
  // the second of two quick taps.
  refusing.ShowStorePage(1);
  EXPECT_TRUE(refusing.ClickSending());
  ASSERT_TRUE(FramesUntil([&] { return !refusing.ClickSending(); }));
  // The runner belongs to the fixture and outlives this local client, so routines that use the
  // client must stop before it is destroyed.
  runner->StopAllRoutines();
}

TEST_F(CrossPromotionClient, ABadKeySecretOrAddressLeavesTheClientInertWithAnErrorLine) {
  // Each row breaks one setting. The third key has the usual 32 characters but includes "&" and
  // "=", so the characters count as well as the length; the second bad secret is one short, with
  // 31. An empty address means no server is configured, and that stays silent.
  struct Case {
    const char* key;
    const char* secret;
    const char* url;
    const char* line;  // nullptr: silent
  } cases[] = {
      {"", kSecret, "http://127.0.0.1:1", "Crosspromo - Check your api key"},
      {"short", kSecret, "http://127.0.0.1:1", "Crosspromo - Check your api key"},
      {"k0k1k2k3k4k5k6k7k8k9kakbkckd&x=1", kSecret, "http://127.0.0.1:1", "Crosspromo - Check your api key"},
      {kKey, "", "http://127.0.0.1:1", "Crosspromo - Check your api secret"},
      {kKey, "Zp3mKq8RtW2yLc6NvB1xHd5JfG9sTa4", "http://127.0.0.1:1", "Crosspromo - Check your api secret"},
      {kKey, kSecret, "ftp://127.0.0.1", "Crosspromo - Check your server address"},
      {kKey, kSecret, "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line ? c.line : "no server");
    log.Clear();
    tl::CrossPromotionConfig config = Config(c.url);
    config.API_KEY = c.key;
    config.API_SECRET = c.secret;
    EXPECT_NO_THROW(client.Initialize(runner, config));
    EXPECT_FALSE(client.Initialized());
    if (c.line) {
      EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.line));
    } else {
      EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    }
    // After a refused Initialize the calls do nothing: no transfer starts and no click is under
    // way.
    client.RequestAd(1);
    Frames(3);
    EXPECT_EQ(http.ActiveTransfers(), 0u);
    EXPECT_FALSE(client.IsAdLoaded());
    client.ShowStorePage(1);
    EXPECT_FALSE(client.ClickSending());
  }
}

// The stem is the last path part without its query and final extension, so "icon.v2.png?x=1" gives
// "icon.v2" and an inner dot stays. An id or stem of 129 characters gives an empty key.
TEST(CrossPromotionCacheKey, IsIdStemVersionAndRefusesLongParts) {
  using tl::Production::CrossPromotionManager;
  EXPECT_EQ(CrossPromotionManager::CacheKey("https://h/img/icon.v2.png?x=1", "camp", "7"), "camp-icon.v2-7");
  EXPECT_EQ(CrossPromotionManager::CacheKey("https://h/icon", "camp", "7"), "camp-icon-7");
  EXPECT_EQ(CrossPromotionManager::CacheKey("https://h/a.png", std::string(129, 'c'), "7"), "");
  EXPECT_EQ(CrossPromotionManager::CacheKey("https://h/" + std::string(129, 'i') + ".png", "c", "7"), "");
}

}  // namespace
