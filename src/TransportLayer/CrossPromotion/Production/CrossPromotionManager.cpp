/*
 * Fetches a promotion campaign with its icon and reports clicks on it. Initialize has to succeed
 * first; RequestAd then starts a routine that waits for the advertising id and a network, sends an
 * encrypted request, decrypts the answer and takes the icon from Prefs or downloads it. Only when
 * all of this works does result_ hold a campaign, which GetAdTexture, CheckResult and
 * ShowStorePage rely on. A click runs in its own routine, which sends the report and then opens
 * the store. Both routines refresh commonMeta_ and copy it into their action before sending.
 */
#include "TransportLayer/CrossPromotion/Production/CrossPromotionManager.h"

#include <fmt/format.h>

#include <chrono>
#include <memory>

#include "TransportLayer/CrossPromotion/CrossPromotionDeviceMeta.h"
#include "TransportLayer/CrossPromotion/CrossPromotionIcon.h"
#include "TransportLayer/RemoteSettings/QuillmoorSecurity.h"
#include "engine/core/BuildInfo.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Locator.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/services/Base64.h"
#include "engine/services/Http.h"
#include "engine/services/Prefs.h"

namespace Quillmoor::TransportLayer::Production {

using Security::QuillmoorSecurity;

namespace {

constexpr const char* kAdPath = "/api/v1/ad?api_key=";
constexpr const char* kActionPath = "/api/v1/action?api_key=";

// The key travels in the query, so only characters that need no escaping
// may be in it: anything else could change what the URL asks for.
bool IsUsableApiKey(std::string_view key) {
  if (key.size() != 32) return false;
  for (char c : key) {
    // An '&' in the key, for instance, would begin another query parameter, and a '#' would cut
    // off what follows it.
    const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '_' || c == '.' || c == '~';
    if (!unreserved) return false;
  }
  return true;
}

engine::NetworkReachability Reachability() {
  const engine::Application* app = engine::Locator<engine::Application>::Get();
  // Without an Application the device counts as offline, so RequestRoutine keeps waiting instead
  // of sending.
  return app ? app->InternetReachability() : engine::NetworkReachability::NotReachable;
}

// The URL's last path segment without query, fragment or extension.
std::string_view ImageFileStem(std::string_view url) {
  // The query goes first, since a slash or dot inside it would mislead the searches below.
  // "a/b/icon.v2.png?s=1/2" gives the name "icon.v2.png" and the stem "icon.v2".
  url = url.substr(0, url.find_first_of("?#"));
  std::string_view name = url.substr(url.rfind('/') == std::string_view::npos ? 0 : url.rfind('/') + 1);
  const size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? name : name.substr(0, dot);
}

engine::HttpRequest ApiPost(std::string url, std::string body) {
  engine::HttpRequest r;
  r.method = engine::HttpMethod::Post;
  r.url = std::move(url);
  r.headers = {"Content-Type: application/json"};
  r.body = std::move(body);
  r.connectTimeoutSeconds = CrossPromotionManager::requestTimeout;
  r.timeoutSeconds = CrossPromotionManager::requestTimeout;
  r.maxBodyBytes = CrossPromotionManager::kMaxAnswerBytes;
  // With no redirects allowed, the key in the URL and the body go to the configured server only.
  r.maxRedirects = 0;
  return r;
}

// The trace of an answer that could not be read; it quotes nothing of it.
void SetResponseParseError(std::string_view what, std::string_view reason) {
  engine::Log::Warning("Crosspromo - unreadable {0}: {1}", what, reason);
}

// Clears the click flag however the click routine ends, stopped included.
struct ClickFlag {
  // Points at the manager's clickSending_, so the manager must still exist when the routine's
  // frame is destroyed.
  bool* flag;
  ~ClickFlag() { *flag = false; }
};

}  // namespace

CrossPromotionManager::CrossPromotionManager(StoreOpener openStore) : openStore_(std::move(openStore)) {
  // Calling an empty std::function would throw. The fallback looks up the Application at each
  // call, so one registered after construction is still found; without one it reports failure.
  if (!openStore_) openStore_ = [](std::string_view url) {
    engine::Application* app = engine::Locator<engine::Application>::Get();
    return app && app->OpenURL(url);
  };
}

void CrossPromotionManager::Initialize(engine::Component* container, const CrossPromotionConfig& config) {
  container_ = container;
  config_ = config;
  // State from an earlier call is cleared before the checks. If one of them fails, initialized_
  // stays false, and RequestAd and ShowStorePage start nothing.
  advertisingId_.reset();
  result_.reset();
  initialized_ = false;
  API_KEY = config.API_KEY;
  API_SECRET = config.API_SECRET;
  if (!IsUsableApiKey(API_KEY)) {
    engine::Log::Error("Crosspromo - Check your api key");
    return;
  }
  if (!Security::IsUsablePassphrase(API_SECRET)) {
    engine::Log::Error("Crosspromo - Check your api secret");
    return;
  }
  // An empty address is a valid way to run without promotions, hence a note rather than an error.
  if (config.baseUrl.empty()) {
    engine::Log::Info("Crosspromo - no server set, no promotions");
    return;
  }
  if (const std::string why = engine::HttpUrlRefusal(config.baseUrl); !why.empty()) {
    engine::Log::Error("Crosspromo - Check your server address: {0}", why);
    return;
  }
  if (!container_) return;

  const engine::Application* app = engine::Locator<engine::Application>::Get();
  commonMeta_ = {};
  const std::string appId = app ? std::string(app->Identifier()) : std::string();
  FillDeviceMeta(commonMeta_, appId);
  commonMeta_.bundle_id = appId;
  commonMeta_.app_version = app ? std::string(app->Version()) : std::string(engine::build::kVersion);
  commonMeta_.app_build = config.BUILD;
  commonMeta_.engine_version = engine::build::kVersion;
  commonMeta_.client_ts = GetUTCTimeAsMilliseconds();
  clickAction_ = {};
  clickAction_.type = kCrossPromotionClickType;
  // The actions hold copies, so later changes to commonMeta_ reach them only when a routine
  // assigns meta again.
  clickAction_.meta = commonMeta_;
  requestAction_ = {};
  requestAction_.type = kCrossPromotionRequestType;
  requestAction_.placement.placement_type = kCrossPromotionPlacement;
  requestAction_.meta = commonMeta_;
  initialized_ = true;
  container_->StartRoutine(AdvertisingIdQuery());
}

// A desktop has no advertising id: the answer is empty, a frame later, as
// the platform's query would be.
engine::Routine CrossPromotionManager::AdvertisingIdQuery() {
  co_await engine::NextFrame{};
  // Even an empty string counts as an answer: the optional now has a value, and that is what
  // RequestRoutine waits for.
  advertisingId_ = std::string();
  commonMeta_.advertising_id = *advertisingId_;
}

void CrossPromotionManager::RequestAd(int session) {
  // Dropped before the check, so a campaign from an earlier session is gone even if no new request
  // can start.
  result_.reset();
  if (!initialized_) return;
  // The previous request is stopped first; otherwise two routines could write result_, and the
  // older answer might win.
  StopRoutines();
  adRequester_ = container_->StartRoutine(RequestRoutine(session));
}

void CrossPromotionManager::StopRoutines() {
  if (container_ && adRequester_) container_->StopRoutine(adRequester_);
}

CampaignImage CrossPromotionManager::GetAdTexture() {
  if (!result_) return nullptr;
  result_->showed = true;
  return result_->texture;
}

void CrossPromotionManager::CheckResult() {
  if (result_) {
    if (OnCrossPromotionLoaded.HasListeners()) {
      // The campaign is marked and its image copied before listeners run, because a listener may
      // call RequestAd, which resets result_. Without listeners it stays unmarked until
      // GetAdTexture hands it out.
      result_->showed = true;
      const CampaignImage image = result_->texture;
      OnCrossPromotionLoaded.Invoke(image);
    }
  } else if (OnCrossPromotionFailed.HasListeners()) {
    OnCrossPromotionFailed.Invoke();
  }
}

const char* CrossPromotionManager::GetConnetionType() { return ConnectionType(Reachability()); }

int64_t CrossPromotionManager::GetUTCTimeAsMilliseconds() {
  if (const engine::Clock* clock = engine::Locator<engine::Clock>::Get()) return clock->UtcMilliseconds();
  return engine::SystemClock().UtcMilliseconds();
}

// Updates the shared fields only; the caller must copy commonMeta_ into its action afterwards, or
// the old values are sent.
void CrossPromotionManager::SetSessionMeta(int session) {
  commonMeta_.session_id = session;
  commonMeta_.connection_type = GetConnetionType();
  commonMeta_.client_ts = GetUTCTimeAsMilliseconds();
}

// The key goes last because both paths end in "api_key=".
std::string CrossPromotionManager::Url(std::string_view path) const { return config_.baseUrl + std::string(path) + API_KEY; }

std::string CrossPromotionManager::CacheKey(std::string_view imageUrl, std::string_view id, std::string_view version) {
  const std::string_view stem = ImageFileStem(imageUrl);
  // An empty key tells DownloadImageOrLoadFromCache to bypass the cache, for reading as well as
  // writing.
  if (id.size() > kMaxCacheKeyPart || stem.size() > kMaxCacheKeyPart || version.size() > kMaxCacheKeyPart) return {};
  // Id "12", stem "icon" and version "3" give "12-icon-3", so a new campaign version misses the
  // old entry and is downloaded.
  return fmt::format("{0}-{1}-{2}", id, stem, version);
}

engine::Routine CrossPromotionManager::RequestRoutine(int session) {
  if (!advertisingId_) co_await engine::WaitUntil{[this] { return advertisingId_.has_value(); }};
  // This wait has no time limit: it ends when a network appears or when the routine is stopped, as
  // a new RequestAd does.
  if (Reachability() == engine::NetworkReachability::NotReachable)
    co_await engine::WaitUntil{[] { return Reachability() != engine::NetworkReachability::NotReachable; }};
  engine::Http* http = engine::Locator<engine::Http>::Get();
  if (!http) co_return;

  result_.reset();
  // Done after the waits, so the connection type and timestamp describe the moment of sending.
  SetSessionMeta(session);
  requestAction_.meta = commonMeta_;
  const auto sealed = QuillmoorSecurity::EncryptStringAES(RequestActionText(requestAction_), API_SECRET);
  if (!sealed.Ok()) co_return;
  engine::HttpTransfer transfer = http->Send(ApiPost(Url(kAdPath), EnvelopeText(sealed.text)));
  co_await transfer.Finished();
  const engine::HttpResult& answer = transfer.Result();
  if (!answer.Ok()) {
    engine::Log::Warning("Crosspromo - request failed: {0}", answer.message);
    co_return;
  }
  if (answer.status != 200) {
    // Error answers are read straight from the body, without envelope or decryption. Other
    // statuses apart from 200 end the request without a trace.
    if (answer.status >= 400) {
      std::string why;
      if (const auto error = ReadErrorResponse(answer.body, &why))
        engine::Log::Warning("Crosspromo - server error {0}: {1}", error->code, error->message);
      else
        SetResponseParseError("error answer", why);
    }
    co_return;
  }
  std::string why;
  const auto envelope = ReadEnvelope(answer.body, &why);
  if (!envelope) {
    SetResponseParseError("answer", why);
    co_return;
  }
  const auto opened = QuillmoorSecurity::DecryptStringAES(envelope->data, API_SECRET);
  if (!opened.Ok()) {
    SetResponseParseError("answer", opened.error);
    co_return;
  }
  // The status is read on its own first, so an answer without a campaign is not rejected over
  // fields that matter only to a fill.
  const auto response = ReadResponse(opened.text, &why);
  if (!response) {
    SetResponseParseError("answer", why);
    co_return;
  }
  if (response->status != kCrossPromotionFill) {
    result_.reset();
    co_return;
  }
  auto fill = ReadFillResponse(opened.text, &why);
  if (!fill) {
    SetResponseParseError("fill", why);
    co_return;
  }
  // The address of this local stays valid across the co_await because it lives in the routine's
  // frame. Still null afterwards means there is no icon, and the campaign is dropped.
  CampaignImage image;
  co_await DownloadImageOrLoadFromCache(fill->campaign.image_url, fill->campaign.id, fill->campaign.version, &image);
  if (!image) co_return;
  // Set before CheckResult, which takes the image for the listeners from result_. The download
  // received its own copies of the strings, so fill is still intact to be moved here.
  result_ = CrossPromotionResult{std::move(image), std::move(*fill), false};
  CheckResult();
}

// The strings are taken by value because the routine suspends, and references to a caller's
// temporaries could dangle by then. *out is written only on success.
engine::Routine CrossPromotionManager::DownloadImageOrLoadFromCache(std::string url, std::string id, std::string version,
                                                                    CampaignImage* out) {
  engine::Prefs* prefs = engine::Locator<engine::Prefs>::Get();
  const std::string key = CacheKey(url, id, version);
  if (prefs && !key.empty() && prefs->HasKey(key)) {
    std::vector<uint8_t> png;
    // An entry that does not decode counts as absent: it is fetched again and overwritten.
    if (engine::Base64Decode(prefs->GetString(key), png)) {
      if (auto icon = DecodeCrossPromotionIcon(png)) {
        *out = std::make_shared<const engine::Image>(std::move(*icon));
        co_return;
      }
    }
  }
  engine::Http* http = engine::Locator<engine::Http>::Get();
  if (!http) {
    engine::Log::Warning("cross - request texture error - {0}", "HTTP is not available");
    co_return;
  }
  engine::HttpRequest get = engine::HttpRequest::Get(std::move(url));
  get.connectTimeoutSeconds = requestTimeout;
  get.timeoutSeconds = requestTimeout;
  get.maxBodyBytes = kCrossPromotionIconMaxBytes;
  // Redirects are followed here, unlike in ApiPost; this request adds no API key to the URL.
  get.maxRedirects = engine::kMaxHttpRedirects;
  engine::HttpTransfer transfer = http->Send(std::move(get));
  co_await transfer.Finished();
  const engine::HttpResult& answer = transfer.Result();
  if (!answer.Ok()) {
    engine::Log::Warning("cross - request texture error - {0}", answer.message);
    co_return;
  }
  // Any 2xx status is accepted, while the API calls insist on 200.
  if (answer.status < 200 || answer.status > 299) {
    engine::Log::Warning("cross - request texture error - {0}", fmt::format("status {0}", answer.status));
    co_return;
  }
  const auto* bytes = reinterpret_cast<const uint8_t*>(answer.body.data());
  auto icon = DecodeCrossPromotionIcon({bytes, answer.body.size()});
  if (!icon) {
    engine::Log::Warning("cross - request texture error - texture is null");
    co_return;
  }
  // Stored only after the bytes have decoded, so a bad download cannot replace a cache entry. The
  // PNG itself is kept, as Base64 because Prefs holds it as a string.
  if (prefs && !key.empty()) prefs->SetString(key, engine::Base64Encode(std::string_view(answer.body)));
  *out = std::make_shared<const engine::Image>(std::move(*icon));
}

void CrossPromotionManager::ShowStorePage(int session) {
  // The initialized_ test also covers container_, since Initialize sets the flag only once it has
  // a container.
  if (!result_ || !initialized_) return;
  // Copied now: a new session may drop the campaign while the report is under way.
  Click click;
  click.storeUrl = result_->response.project.store_url;
  click.data.req_id = result_->response.req_id;
  click.data.campaign = {result_->response.campaign.id, result_->response.campaign.version};
  click.data.strategy = {result_->response.strategy.id, result_->response.strategy.version};
  container_->StartRoutine(ClickRoutine(session, std::move(click)));
}

engine::Routine CrossPromotionManager::ClickRoutine(int session, Click click) {
  // A second click during a report does nothing at all: it neither sends nor opens the store.
  if (clickSending_) co_return;
  clickSending_ = true;
  // Created after the busy check; if it came earlier, a rejected second click would clear the flag
  // of the one still running.
  const ClickFlag flag{&clickSending_};
  SetSessionMeta(session);
  clickAction_.meta = commonMeta_;
  clickAction_.data = click.data;
  engine::Http* http = engine::Locator<engine::Http>::Get();
  const auto sealed = QuillmoorSecurity::EncryptStringAES(ClickActionText(clickAction_), API_SECRET);
  if (!sealed.Ok()) {
    engine::Log::Warning("Send click error -> {0}", sealed.error);
  } else if (http) {
    engine::HttpTransfer transfer = http->Send(ApiPost(Url(kActionPath), EnvelopeText(sealed.text)));
    co_await transfer.Finished();
    const engine::HttpResult& answer = transfer.Result();
    if (answer.Ok() && answer.status == 200) {
      std::string why;
      const auto envelope = ReadEnvelope(answer.body, &why);
      // A failed envelope becomes a result carrying why as its error, so the test below handles
      // both failures in one place.
      const auto opened = envelope ? QuillmoorSecurity::DecryptStringAES(envelope->data, API_SECRET)
                                   : Security::TextResult{{}, why};
      // Once decryption has worked, the reason can only come from ReadResponse, through why;
      // otherwise it is in opened.error.
      if (!opened.Ok() || !ReadResponse(opened.text, &why)) SetResponseParseError("click answer", opened.Ok() ? why : opened.error);
    }
  }
  // Runs whether or not the report got through, but only after any transfer has finished; a failed
  // report does not keep the player from the store.
  if (!openStore_(click.storeUrl)) engine::Log::Error("Crosspromo - the store page could not be opened");
}

}  // namespace Quillmoor::TransportLayer::Production
