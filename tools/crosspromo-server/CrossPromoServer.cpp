/*
 * Serves a small HTTP API that answers encrypted ad requests and clicks, plus the icon its fills
 * point to. The constructor draws the icon and registers the handlers, Bind checks the options and
 * takes the port, and Start runs the listener on its own thread until Stop. An action passes the
 * key, content type, envelope and type checks, is recorded, and gets an answer sealed with the
 * same secret. Handlers run on httplib's threads, so the recorded actions and the image count are
 * shared under mutex_.
 */
#include "CrossPromoServer.h"

#include <httplib.h>

#include <cmath>

#include "TransportLayer/CrossPromotion/CrossPromotionRecords.h"
#include "TransportLayer/RemoteSettings/QuillmoorSecurity.h"
#include "engine/services/Png.h"

namespace crosspromo {

namespace tl = Quillmoor::TransportLayer;

namespace {

// 64 << 10 is 65536 bytes; httplib turns away a longer body before a handler sees it.
constexpr size_t kMaxBody = 64u << 10;

std::string ErrorJson(const std::string& code, const std::string& message) {
  tl::CrossPromotionErrorResponse e;
  e.status = "ERROR";
  e.code = code;
  e.message = message;
  return tl::ordered_json(e).dump();
}

// Refusals are plain JSON, not sealed, so a client without the right secret can still read the
// code. Returning void lets a handler write "return Refuse(...)" and leave at once.
void Refuse(httplib::Response& res, int status, const std::string& code, const std::string& message) {
  res.status = status;
  res.set_content(ErrorJson(code, message), "application/json");
}

// The request id the server hands out: unique enough for a local run.
std::string NextRequestId() {
  // Atomic because handlers can run at the same time. The count is shared by all servers in the
  // process and starts again at "local-1" with a new process.
  static std::atomic<int> counter{0};
  return "local-" + std::to_string(++counter);
}

}  // namespace

// Matches the exact lower-case words and leaves out untouched when it returns false.
bool ParseMode(const std::string& text, Mode& out) {
  if (text == "fill") out = Mode::Fill;
  else if (text == "no-fill") out = Mode::NoFill;
  else if (text == "error") out = Mode::Error;
  else return false;
  return true;
}

std::vector<uint8_t> MakeIconPng() {
  constexpr int kSize = 128;
  engine::Image image(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // A teal tile with a warm lantern disc and a soft ring around it.
      const float dx = static_cast<float>(x) - 64.0f, dy = static_cast<float>(y) - 60.0f;
      // Distance from the centre at (64, 60) picks the colour: (64, 60) gives 0 and lies in the
      // disc, (64, 92) gives 32 and lies in the ring. Inside the disc green stays at or below 190
      // + 29 = 219, so the cast to a byte loses nothing.
      const float d = std::sqrt(dx * dx + dy * dy);
      engine::Pixel c{static_cast<uint8_t>(20 + y / 4), static_cast<uint8_t>(110 + y / 3), 130, 255};
      if (d < 30.0f) c = {255, static_cast<uint8_t>(190 + static_cast<int>(d)), 80, 255};
      else if (d < 36.0f) c = {250, 240, 210, 255};
      image.Set(x, y, c);
    }
  }
  std::vector<uint8_t> png;
  engine::png::Encode(image, png);
  return png;
}

// Opens no port and checks no options; bad ones are reported by Bind.
CrossPromoServer::CrossPromoServer(ServerOptions options)
    : options_(std::move(options)), server_(std::make_unique<httplib::Server>()), icon_(MakeIconPng()) {
  server_->set_payload_max_length(kMaxBody);
  server_->set_read_timeout(5, 0);
  server_->set_write_timeout(5, 0);
  // One request per connection: the client's calls are minutes apart, and
  // Stop then has no idle connection to wait out.
  server_->set_keep_alive_max_count(1);
  Routes();
}

// The thread must be joined first, since destroying a joinable std::thread ends the program.
CrossPromoServer::~CrossPromoServer() { Stop(); }

std::string CrossPromoServer::BaseUrl() const {
  const bool v6 = options_.host.find(':') != std::string::npos;
  return "http://" + (v6 ? "[" + options_.host + "]" : options_.host) + ":" + std::to_string(port_);
}

// Hands out a copy made under the lock, because a handler may append while the caller is reading.
std::vector<ReceivedAction> CrossPromoServer::Received() const {
  std::lock_guard lock(mutex_);
  return received_;
}

int CrossPromoServer::ImageRequests() const {
  std::lock_guard lock(mutex_);
  return imageRequests_;
}

// Stops at the first problem and describes it in error, which may be null. The messages name the
// rule broken and never include the key or the secret.
bool CrossPromoServer::Bind(std::string* error) {
  const auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (options_.apiKey.size() != 32) return fail("the API key must be 32 characters");
  if (!Quillmoor::Security::IsUsablePassphrase(options_.apiSecret))
    return fail("the API secret must be 32 printable ASCII characters");
  if (icon_.empty()) return fail("the icon could not be drawn");
  if (options_.campaign.iconName.empty()) return fail("the icon name is empty");
  // The name becomes part of both a route pattern and a URL. httplib reads patterns as regular
  // expressions, so only characters that stand for themselves are let through.
  for (char c : options_.campaign.iconName)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return fail("the icon name may hold a-z, 0-9 and '-' only");
  // Port 0 asks the system for a free port, and port_ keeps the one it chose.
  if (options_.port == 0) {
    port_ = server_->bind_to_any_port(options_.host);
    if (port_ <= 0) return fail("cannot listen on " + options_.host);
  } else {
    if (!server_->bind_to_port(options_.host, options_.port))
      return fail("cannot listen on " + options_.host + ":" + std::to_string(options_.port));
    port_ = options_.port;
  }
  return true;
}

bool CrossPromoServer::Start(std::string* error) {
  // Binding on the caller's thread lets a failure be returned, and sets port_ before the listener
  // thread exists.
  if (!Bind(error)) return false;
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  return true;
}

// Blocks until the listener ends, and returns at once if it was not started or has already been
// joined.
void CrossPromoServer::Wait() {
  if (thread_.joinable()) thread_.join();
}

// stop() makes the listening call return, which lets the join finish. A repeated call finds
// nothing left to join.
void CrossPromoServer::Stop() {
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

void CrossPromoServer::Routes() {
  // Both calls: key in the query, JSON envelope of the encrypted action.
  const auto action = [this](const char* path, const char* type) {
    // Holds path and type as bare pointers, which works because both calls below pass string
    // literals.
    return [this, path, type](const httplib::Request& req, httplib::Response& res) {
      if (req.get_param_value("api_key") != options_.apiKey)
        return Refuse(res, 400, "INVALID_API_KEY", "unknown api key");
      if (req.get_header_value("Content-Type").rfind("application/json", 0) != 0)
        return Refuse(res, 400, "BAD_REQUEST", "the body must be application/json");
      const std::optional<tl::Data> envelope = tl::ReadEnvelope(req.body);
      using Quillmoor::Security::QuillmoorSecurity;
      // A missing envelope and a failed decryption both end as an empty optional, so the client
      // gets the same BAD_PAYLOAD for either.
      const std::optional<std::string> plain = [&]() -> std::optional<std::string> {
        if (!envelope) return std::nullopt;
        Quillmoor::Security::TextResult r = QuillmoorSecurity::DecryptStringAES(envelope->data, options_.apiSecret);
        return r.Ok() ? std::optional<std::string>(std::move(r.text)) : std::nullopt;
      }();
      if (!plain) return Refuse(res, 400, "BAD_PAYLOAD", "the body is not an envelope this key can open");
      // With exceptions turned off, bad JSON gives a discarded value. That is not an object, so
      // the next check refuses it.
      const auto parsed = nlohmann::json::parse(*plain, nullptr, false);
      if (!parsed.is_object() || parsed.value("type", "") != type)
        return Refuse(res, 400, "BAD_ACTION", std::string("the payload is not a ") + type + " action");
      {
        // Recorded before the mode is looked at, so an action answered with 500 in Error mode
        // still shows up in Received. The lock ends before the slower encryption.
        std::lock_guard lock(mutex_);
        received_.push_back({path, *plain});
      }
      if (options_.mode == Mode::Error) return Refuse(res, 500, "SERVER_ERROR", "the campaign service is down");

      std::string answer;
      std::string reqId = NextRequestId();
      // Wrapped in a string because comparing two char pointers would compare addresses. A click
      // gives up the new id and echoes its own data.req_id, such as "local-1", or an empty string
      // if that is absent or not text.
      if (std::string(type) == "CLICK") {
        const auto data = parsed.find("data");
        reqId = data != parsed.end() && data->is_object() && data->contains("req_id") && (*data)["req_id"].is_string()
                    ? (*data)["req_id"].get<std::string>()
                    : std::string();
      }
      if (std::string(type) == "REQUEST" && options_.mode == Mode::Fill) {
        tl::CrossPromotionFillResponse fill;
        fill.status = tl::kCrossPromotionFill;
        fill.req_id = reqId;
        const Campaign& c = options_.campaign;
        fill.project = {c.storeUrl, c.bundleId};
        // Built per request, since the port is not yet known when the routes are registered. The
        // path must match the icon route below.
        fill.campaign = {c.id, c.version, BaseUrl() + "/images/" + c.iconName + ".png"};
        fill.strategy = {c.strategyId, c.strategyVersion};
        answer = tl::ordered_json(fill).dump();
      } else {
        tl::CrossPromotionResponse r;
        // Clicks reach this branch in Fill mode as well as NoFill and get "OK"; only a request in
        // NoFill mode gets "NO_FILL".
        r.status = std::string(type) == "CLICK" ? "OK" : "NO_FILL";
        r.req_id = reqId;
        answer = tl::ordered_json(r).dump();
      }
      const Quillmoor::Security::TextResult sealed = QuillmoorSecurity::EncryptStringAES(answer, options_.apiSecret);
      if (!sealed.Ok()) return Refuse(res, 500, "SERVER_ERROR", "the answer could not be encrypted");
      res.set_content(tl::EnvelopeText(sealed.text), "application/json");
    };
  };
  // The path is given twice: once as the route, once as the text stored with each received action.
  server_->Post("/api/v1/ad", action("/api/v1/ad", "REQUEST"));
  server_->Post("/api/v1/action", action("/api/v1/action", "CLICK"));
  // Needs no key, so the icon can be fetched with a plain GET of the URL from the fill.
  server_->Get("/images/" + options_.campaign.iconName + ".png", [this](const httplib::Request&, httplib::Response& res) {
    {
      std::lock_guard lock(mutex_);
      ++imageRequests_;
    }
    res.set_content(std::string(icon_.begin(), icon_.end()), "image/png");
  });
}

}  // namespace crosspromo
