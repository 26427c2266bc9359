// The local cross-promotion server, run in-process and spoken to with the
// game's own HTTP client and records: each answer mode, the icon, and the
// plain error records for a wrong key or an unreadable body.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "CrossPromoServer.h"
#include "TransportLayer/CrossPromotion/CrossPromotionRecords.h"
#include "TransportLayer/RemoteSettings/QuillmoorSecurity.h"
#include "engine/services/Http.h"
#include "engine/services/Png.h"
#include "support/HttpPolling.h"

using namespace crosspromo;
using namespace Quillmoor::TransportLayer;
using namespace std::chrono_literals;
using Quillmoor::Security::QuillmoorSecurity;

namespace {

// The server starts only with a key of 32 characters and a secret of 32 printable ASCII ones, so
// new values must keep those lengths.
constexpr const char* kKey = "k0k1k2k3k4k5k6k7k8k9kakbkckdkekf";
constexpr const char* kSecret = "Zp3mKq8RtW2yLc6NvB1xHd5JfG9sTa4E";

// Runs a real server per test and plays the client. Start must come before Post, which takes the
// address from the server; Sealed and Opened do the client's half of the encryption with the
// shared secret.
struct Server : ::testing::Test {
  void SetUp() override { testing_support::BypassProxies(); }

  void Start(Mode mode) {
    ServerOptions o;
    o.mode = mode;
    o.apiKey = kKey;
    o.apiSecret = kSecret;
    // A second Start in the same test replaces the server: the old one is destroyed, which stops
    // it and joins its thread. Its recorded actions go with it.
    server = std::make_unique<CrossPromoServer>(o);
    std::string error;
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(server->Start(&error)) << error;
  }

  engine::HttpResult Post(const std::string& path, const std::string& body, const std::string& key = kKey) {
    engine::HttpRequest r;
    r.method = engine::HttpMethod::Post;
    // The key goes into the URL without escaping, so test keys should hold plain letters and
    // digits.
    r.url = server->BaseUrl() + path + "?api_key=" + key;
    r.headers = {"Content-Type: application/json"};
    r.body = body;
    return Fetch(std::move(r));
  }
  // The transfer makes progress only while it is polled, and its result is read once the polling
  // has ended.
  engine::HttpResult Fetch(engine::HttpRequest r) {
    engine::HttpTransfer t = http.Send(std::move(r));
    EXPECT_TRUE(testing_support::PollUntilDone(http, t).finished);
    return t.Result();
  }
  // Passing a different secret yields a well-formed envelope that the server cannot open.
  static std::string Sealed(const std::string& json, const char* secret = kSecret) {
    return EnvelopeText(QuillmoorSecurity::EncryptStringAES(json, secret).text);
  }
  // Failures come back as marker text instead of an exception, so the result can go straight into
  // a reader.
  static std::string Opened(const std::string& envelope) {
    const auto e = ReadEnvelope(envelope);
    if (!e) return "<no envelope>";
    const auto r = QuillmoorSecurity::DecryptStringAES(e->data, kSecret);
    return r.Ok() ? r.text : "<undecryptable>";
  }
  // Built from fixed values, so two calls give the same text and a test can compare it with what
  // the server decrypted.
  static std::string RequestJson() {
    CrossPromotionRequestAction a;
    a.type = kCrossPromotionRequestType;
    a.meta.session_id = 3;
    a.placement.placement_type = kCrossPromotionPlacement;
    return RequestActionText(a);
  }

  // Declared before the server and so destroyed after it: the server has stopped by the time the
  // client goes.
  engine::Http http;
  std::unique_ptr<CrossPromoServer> server;
};

}  // namespace

TEST_F(Server, AFillNamesTheCampaignAndServesItsIcon) {
  Start(Mode::Fill);
  const engine::HttpResult r = Post("/api/v1/ad", Sealed(RequestJson()));
  ASSERT_TRUE(r.Ok()) << r.message;
  ASSERT_EQ(r.status, 200);
  const auto fill = ReadFillResponse(Opened(r.body));
  ASSERT_TRUE(fill);
  EXPECT_EQ(fill->status, "FILL");
  EXPECT_FALSE(fill->req_id.empty());
  EXPECT_EQ(fill->campaign.image_url, server->BaseUrl() + "/images/lanternfish-icon.png");
  // rfind with position 0 can match only at the start, which makes this a prefix check.
  EXPECT_EQ(fill->project.store_url.rfind("https://", 0), 0u);
  // The list holds accepted actions only; icon downloads are counted apart by ImageRequests.
  ASSERT_EQ(server->Received().size(), 1u);
  EXPECT_EQ(server->Received()[0].json, RequestJson());

  const engine::HttpResult icon = Fetch(engine::HttpRequest::Get(fill->campaign.image_url));
  ASSERT_EQ(icon.status, 200);
  const auto image = engine::png::Decode({reinterpret_cast<const uint8_t*>(icon.body.data()), icon.body.size()});
  ASSERT_TRUE(image);
  // 128 is the side length that MakeIconPng draws.
  EXPECT_EQ(image->Width(), 128);
  EXPECT_EQ(server->ImageRequests(), 1);

  // The click echoes the campaign's request id.
  CrossPromotionClickAction click;
  click.type = kCrossPromotionClickType;
  // The server copies this id into its answer; a click without one would get an empty string back.
  click.data.req_id = fill->req_id;
  const engine::HttpResult c = Post("/api/v1/action", Sealed(ClickActionText(click)));
  ASSERT_EQ(c.status, 200) << c.body;
  const auto answer = ReadResponse(Opened(c.body));
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->req_id, fill->req_id);
  EXPECT_EQ(server->Received().back().path, "/api/v1/action");
}

TEST_F(Server, NoFillAndErrorModes) {
  Start(Mode::NoFill);
  engine::HttpResult r = Post("/api/v1/ad", Sealed(RequestJson()));
  ASSERT_EQ(r.status, 200);
  EXPECT_EQ(ReadResponse(Opened(r.body))->status, "NO_FILL");

  Start(Mode::Error);
  r = Post("/api/v1/ad", Sealed(RequestJson()));
  // Error mode takes effect after the key, envelope and action type are checked, so it needs a
  // valid request to show itself.
  EXPECT_EQ(r.status, 500);
  const auto error = ReadErrorResponse(r.body);  // plain, not encrypted
  ASSERT_TRUE(error) << r.body;
  EXPECT_EQ(error->code, "SERVER_ERROR");
}

TEST_F(Server, RefusesAWrongKeyOrAnUnreadableBodyWithAPlainError) {
  Start(Mode::Fill);
  struct Case {
    const char* name;
    std::string body;
    std::string key;
    const char* code;
  };
  // Each body passes the checks that come before the one it should fail. The wrong key, for
  // example, has the right length and a valid body, and the click opens correctly but arrives on
  // the path for requests.
  const Case cases[] = {
      {"wrong key", Sealed(RequestJson()), std::string(32, 'x'), "INVALID_API_KEY"},
      {"not an envelope", "hello", kKey, "BAD_PAYLOAD"},
      {"not Base64", R"({"data":"***"})", kKey, "BAD_PAYLOAD"},
      {"another secret", Sealed(RequestJson(), "Another32CharacterSecretForTests"), kKey, "BAD_PAYLOAD"},
      {"a click sent as a request", Sealed(R"({"type":"CLICK"})"), kKey, "BAD_ACTION"},
  };
  for (const Case& c : cases) {
    const engine::HttpResult r = Post("/api/v1/ad", c.body, c.key);
    EXPECT_EQ(r.status, 400) << c.name;
    const auto error = ReadErrorResponse(r.body);
    ASSERT_TRUE(error) << c.name << ": " << r.body;
    EXPECT_EQ(error->code, c.code) << c.name;
  }
  // Actions are recorded only after the last of these checks, so none of the five cases leaves a
  // trace.
  EXPECT_TRUE(server->Received().empty());
}

TEST(CrossPromoServerSettings, RefusesKeysAndSecretsOfTheWrongLength) {
  // Each pair has one good half. An empty key fails the first check, while the good key gets past
  // it so that the five-character secret is what gets refused.
  for (const auto& [key, secret] : {std::pair<std::string, std::string>{"", kSecret}, {kKey, "short"}}) {
    ServerOptions o;
    o.apiKey = key;
    o.apiSecret = secret;
    CrossPromoServer server(o);
    std::string error;
    EXPECT_FALSE(server.Start(&error));
    EXPECT_NE(error.find("must be 32"), std::string::npos) << error;
    // This matters for the first pair, which carries the real secret into a failing Start.
    EXPECT_EQ(error.find(kSecret), std::string::npos);
  }
}
