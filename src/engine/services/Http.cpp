/*
 * Runs HTTP transfers on one libcurl multi handle per Http object. Send checks the URL, sets up an
 * easy handle and puts the state in running_; Poll lets libcurl deliver data to OnBody and
 * OnHeader, Finish turns the result code into an HttpResult and queues the completion in
 * finished_, and Poll then runs it. The state is shared between the caller's HttpTransfer and
 * those lists, which have no lock, so calls must come from one thread.
 */
#include "engine/services/Http.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/services/CurlLibrary.h"
#include "engine/services/OpenableUrl.h"

namespace engine {

namespace {

// The loaded library; only reached once Http::Enabled found it.
const CurlLibrary& Curl() { return *CurlLibrary::Get(); }

}  // namespace

namespace detail {

// libcurl is given the address of this object and of request.body, so the state must stay in one
// place, with request unchanged, while easy is alive. Send allocates it once and shares it by
// pointer.
struct HttpTransferState {
  Http* owner = nullptr;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  HttpRequest request;
  HttpResult result;
  Http::Completion onDone;
  std::string what;  // "GET http://host/path", for messages
  size_t headerBytes = 0;
  bool bodyOverCap = false;
  bool headersOverCap = false;
  bool done = false;

  void Release() {
    // The easy handle goes first because it still refers to the header list. Nulling both makes a
    // second call, such as the destructor's after Finish, do nothing.
    if (easy) Curl().easy_cleanup(easy);
    if (headers) Curl().slist_free_all(headers);
    easy = nullptr;
    headers = nullptr;
  }
  ~HttpTransferState() { Release(); }
};

}  // namespace detail

std::string HttpUrlRefusal(std::string_view url) {
  // The opener's check is the strictest the program has; it also maps a
  // store link to a web page, which a request must not do behind the caller.
  const OpenableUrl checked = CheckUrlForOpening(url);
  if (!checked.Accepted()) return checked.refusal;
  if (checked.url != url) return "the address is not an http or https URL";
  return {};
}

std::string UrlWithoutQuery(std::string_view url) {
  const size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string_view::npos) return "<unparsed URL>";
  const std::string_view scheme = url.substr(0, schemeEnd);
  std::string_view rest = url.substr(schemeEnd + 3);
  rest = rest.substr(0, rest.find_first_of("?#"));
  const size_t pathStart = rest.find('/');
  std::string_view authority = rest.substr(0, pathStart);
  const std::string_view path = pathStart == std::string_view::npos ? std::string_view() : rest.substr(pathStart);
  if (const size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  return fmt::format("{}://{}{}", scheme, authority, path);
}

namespace {

using detail::HttpTransferState;

// The host of a URL that passed the check (after any user info, before the
// port), lower-cased, without a trailing dot.
std::string HostOf(std::string_view url) {
  std::string_view rest = url.substr(url.find("://") + 3);
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (const size_t at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
  // A bracketed IPv6 address has colons of its own, so it is cut at the bracket before the port
  // search: [::1]:80 gives [::1].
  if (!rest.empty() && rest.front() == '[') return std::string(rest.substr(0, rest.find(']') + 1));
  rest = rest.substr(0, rest.find(':'));
  std::string host(rest);
  for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (!host.empty() && host.back() == '.') host.pop_back();
  return host;
}

// Names under .invalid never resolve (RFC 6761), so they are answered here
// instead of costing a lookup on the network.
bool IsNeverResolved(std::string_view host) {
  // The suffix is 8 characters with its dot, so a.invalid matches and notinvalid does not.
  return host == "invalid" || (host.size() > 8 && host.substr(host.size() - 8) == ".invalid");
}

// libcurl calls this during multi_perform with each piece of the body. A piece that would pass the
// cap is refused whole, and the flag lets Classify tell this abort from other write errors. A body
// of exactly maxBodyBytes is accepted.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto& s = *static_cast<HttpTransferState*>(user);
  const size_t n = size * count;
  if (s.result.body.size() + n > s.request.maxBodyBytes) {
    s.bodyOverCap = true;
    return 0;  // anything but n aborts the transfer
  }
  std::string& body = s.result.body;
  if (body.size() + n > body.capacity()) {
    // Grow to an exact size, never past the cap: the string's own growth
    // could hold twice the cap for a body just under it. A declared length
    // (already checked against the cap) is taken in one step.
    size_t want = std::max(body.capacity() * 2, body.size() + n);
    curl_off_t declared = -1;
    if (body.empty() && Curl().easy_getinfo(s.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &declared) == CURLE_OK &&
        declared > 0)
      want = std::max(want, static_cast<size_t>(declared));
    std::string grown;
    // With a cap of 1,048,576 and a full buffer of 700,000, doubling asks for 1,400,000 and gets
    // 1,048,576. That still holds the new piece because of the check at the top.
    grown.reserve(std::min(want, s.request.maxBodyBytes));  // from empty, reserve is exact
    grown.append(body);
    body.swap(grown);
  }
  body.append(data, n);
  return n;
}

// Headers are counted, not kept. The count is not reset at a redirect, so the answers along the
// way share the one allowance.
size_t OnHeader(char* /*data*/, size_t size, size_t count, void* user) {
  auto& s = *static_cast<HttpTransferState*>(user);
  const size_t n = size * count;
  s.headerBytes += n;
  if (s.headerBytes > kMaxHttpHeaderBytes) {
    s.headersOverCap = true;
    return 0;
  }
  return n;
}

HttpError Classify(CURLcode code, const HttpTransferState& s) {
  switch (code) {
    case CURLE_OK: return HttpError::None;
    case CURLE_URL_MALFORMAT: return HttpError::Url;
    // The first URL was checked to be http(s), so a refused scheme came from
    // a Location header.
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_TOO_MANY_REDIRECTS: return HttpError::Redirects;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT: return HttpError::Connect;
    // libcurl reports the connect and total time-outs and the low-speed floor with this one code.
    case CURLE_OPERATION_TIMEDOUT: return HttpError::Timeout;
    case CURLE_FILESIZE_EXCEEDED: return HttpError::TooLarge;
    // libcurl refuses a single header line over its own limit this way.
    case CURLE_OUT_OF_MEMORY: return HttpError::TooLarge;
    case CURLE_WRITE_ERROR: return (s.bodyOverCap || s.headersOverCap) ? HttpError::TooLarge : HttpError::Transfer;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_HTTP3:
    case CURLE_BAD_CONTENT_ENCODING: return HttpError::Protocol;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED: return HttpError::Tls;
    default: return HttpError::Transfer;
  }
}

std::string Detail(CURLcode code, const HttpTransferState& s) {
  // The flag comes before the code because libcurl's own text for an aborted write would not
  // mention the cap.
  if (s.bodyOverCap) return fmt::format("the body is over {} bytes", s.request.maxBodyBytes);
  if (code == CURLE_FILESIZE_EXCEEDED) return fmt::format("the declared body is over {} bytes", s.request.maxBodyBytes);
  if (s.headersOverCap) return fmt::format("the headers are over {} bytes", kMaxHttpHeaderBytes);
  if (code == CURLE_TOO_MANY_REDIRECTS) return fmt::format("more than {} redirects", s.request.maxRedirects);
  if (code == CURLE_UNSUPPORTED_PROTOCOL) return "a redirect to a scheme other than http or https";
  // libcurl's fixed texts: they quote nothing the peer sent.
  return Curl().easy_strerror(code);
}

bool AsyncResolverPresent() {
  const curl_version_info_data* info = Curl().version_info(CURLVERSION_NOW);
  return info && (info->features & CURL_VERSION_ASYNCHDNS) != 0;
}

// At least 1, because libcurl takes 0 as no limit on the whole transfer and as its own default for
// connecting; 0.0004 seconds would otherwise become 0.
long Milliseconds(float seconds) { return std::max(1L, static_cast<long>(seconds * 1000.0f)); }

// May stop half-way and return false; what was set or appended by then stays owned by s and is
// freed with it.
bool Configure(HttpTransferState& s) {
  const HttpRequest& r = s.request;
  CURL* e = s.easy;
  bool ok = true;
  // After the first failure the remaining options are skipped. easy_setopt is variadic, so nothing
  // converts the value: it must already be the long, curl_off_t or pointer the option expects,
  // hence the suffixes and casts.
  const auto set = [&](CURLoption option, auto value) { ok = ok && Curl().easy_setopt(e, option, value) == CURLE_OK; };
  set(CURLOPT_URL, r.url.c_str());
  set(CURLOPT_PRIVATE, static_cast<void*>(&s));
  set(CURLOPT_PROTOCOLS_STR, "http,https");
  set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  const long redirects = std::clamp(r.maxRedirects, 0, kMaxHttpRedirects);
  set(CURLOPT_FOLLOWLOCATION, redirects > 0 ? 1L : 0L);
  set(CURLOPT_MAXREDIRS, redirects);
  set(CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(r.connectTimeoutSeconds));
  set(CURLOPT_TIMEOUT_MS, Milliseconds(r.timeoutSeconds));
  // libcurl turns the floor off when either number is 0, so the byte limit is kept at 1 or more
  // once a duration is given.
  if (r.lowSpeedSeconds > 0) {
    set(CURLOPT_LOW_SPEED_LIMIT, std::max(1L, r.lowSpeedBytes));
    set(CURLOPT_LOW_SPEED_TIME, static_cast<long>(r.lowSpeedSeconds));
  }
  set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBodyBytes));
  set(CURLOPT_WRITEFUNCTION, &OnBody);
  set(CURLOPT_WRITEDATA, static_cast<void*>(&s));
  set(CURLOPT_HEADERFUNCTION, &OnHeader);
  set(CURLOPT_HEADERDATA, static_cast<void*>(&s));
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_SSL_VERIFYPEER, 1L);
  set(CURLOPT_SSL_VERIFYHOST, 2L);
  // Bodies arrive as sent: nothing asks for compression, nothing inflates it.
  set(CURLOPT_HTTP_CONTENT_DECODING, 0L);
  set(CURLOPT_USERAGENT, "vorple.io");
  for (const std::string& h : r.headers) {
    // A failed append returns null and leaves the old list intact, so s.headers is replaced only
    // on success and the old list can still be freed.
    curl_slist* next = Curl().slist_append(s.headers, h.c_str());
    if (!next) return false;
    s.headers = next;
  }
  // POSTFIELDS stores only a pointer, so r.body must live until the transfer ends. The size is
  // passed separately, so zero bytes in the body are sent too.
  if (r.method == HttpMethod::Post) {
    // No "Expect: 100-continue" round trip before a body.
    curl_slist* next = Curl().slist_append(s.headers, "Expect:");
    if (!next) return false;
    s.headers = next;
    set(CURLOPT_POST, 1L);
    set(CURLOPT_POSTFIELDS, r.body.data());
    set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
  }
  if (s.headers) set(CURLOPT_HTTPHEADER, s.headers);
  return ok;
}

}  // namespace

const char* ToString(HttpError error) {
  switch (error) {
    case HttpError::None: return "none";
    case HttpError::Url: return "refused URL";
    case HttpError::Connect: return "cannot connect";
    case HttpError::Timeout: return "timed out";
    case HttpError::TooLarge: return "too large";
    case HttpError::Redirects: return "redirect refused";
    case HttpError::Protocol: return "not an HTTP answer";
    case HttpError::Tls: return "TLS failed";
    case HttpError::Transfer: return "transfer failed";
  }
  return "unknown";
}

// --- HttpTransfer -------------------------------------------------------------

HttpTransfer& HttpTransfer::operator=(HttpTransfer&& other) noexcept {
  if (this != &other) {
    // Replacing the pointer alone would leave the old transfer going, since running_ shares its
    // state.
    Cancel();
    state_ = std::move(other.state_);
  }
  return *this;
}

bool HttpTransfer::Done() const { return !state_ || state_->done; }

const HttpResult& HttpTransfer::Result() const {
  static const HttpResult kNone{0, {}, HttpError::Transfer, "no request"};
  return state_ ? state_->result : kNone;
}

void HttpTransfer::Cancel() {
  if (!state_) return;
  state_->onDone = nullptr;  // a dropped request hears nothing more
  // A done state has left running_ and freed its handles, so only a live one goes back to its
  // owner. state_ is kept, so the result can still be read.
  if (!state_->done && state_->owner) state_->owner->Cancel(*state_);
}

// --- Http ---------------------------------------------------------------------

Http::Http() = default;

// libcurl (and the TLS library under it) is loaded and set up by the first
// request, not at start: a session that asks for nothing never pays its memory.
bool Http::Enabled() const {
  if (setUp_) return multi_ != nullptr;
  // Set before the steps that can fail, so a failure is final for this object: later calls find
  // multi_ null and return false without trying again.
  setUp_ = true;
  static std::once_flag once;
  static bool initialised = false;
  if (!CurlLibrary::Get()) return false;  // logged by the loader
  // global_init covers the whole process, so it runs once for however many Http objects exist,
  // while multi_ belongs to one object.
  std::call_once(once, [] { initialised = Curl().global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
  if (!initialised) {
    Log::Error("HTTP is off: libcurl could not be initialised");
    return false;
  }
  if (!AsyncResolverPresent()) {
    Log::Error("HTTP is off: libcurl was built without an asynchronous resolver");
    return false;
  }
  multi_ = Curl().multi_init();
  if (!multi_) Log::Error("HTTP is off: libcurl could not make a transfer list");
  return multi_ != nullptr;
}

// HttpTransfer objects may outlive the client, so each running state is marked done and loses its
// owner, which keeps a later Cancel from reaching back here. Easy handles leave the multi handle
// before its cleanup, as libcurl requires. No completion runs, not even those waiting in
// finished_.
Http::~Http() {
  auto* multi = static_cast<CURLM*>(multi_);
  for (auto& s : running_) {
    Curl().multi_remove_handle(multi, s->easy);
    s->Release();
    s->done = true;
    s->result.error = HttpError::Transfer;
    s->result.message = fmt::format("{}: cancelled: the HTTP client closed", s->what);
    s->owner = nullptr;
  }
  if (multi) Curl().multi_cleanup(multi);
}

HttpTransfer Http::Send(HttpRequest request, Completion onDone) {
  auto s = std::make_shared<HttpTransferState>();
  s->owner = this;
  s->onDone = std::move(onDone);
  s->what = fmt::format("{} {}", request.method == HttpMethod::Post ? "POST" : "GET", UrlWithoutQuery(request.url));
  s->request = std::move(request);

  const auto refuse = [&](HttpError error, std::string why) {
    s->done = true;
    s->owner = nullptr;
    s->result.error = error;
    s->result.message = fmt::format("{}: {}: {}", s->what, ToString(error), why);
    // Queued rather than called, so a completion never runs inside Send, before the caller holds
    // the transfer.
    if (s->onDone) finished_.push_back(s);
    return HttpTransfer(s);
  };
  if (!Enabled()) return refuse(HttpError::Transfer, "HTTP is off");
  if (std::string why = HttpUrlRefusal(s->request.url); !why.empty()) return refuse(HttpError::Url, std::move(why));
  if (IsNeverResolved(HostOf(s->request.url))) return refuse(HttpError::Connect, "names under .invalid do not resolve");

  s->easy = Curl().easy_init();
  if (!s->easy || !Configure(*s)) return refuse(HttpError::Transfer, "the request could not be set up");
  if (Curl().multi_add_handle(static_cast<CURLM*>(multi_), s->easy) != CURLM_OK) {
    s->Release();
    return refuse(HttpError::Transfer, "the request could not be started");
  }
  running_.push_back(s);
  return HttpTransfer(std::move(s));
}

void Http::Finish(HttpTransferState& s, int rawCode) {
  const auto code = static_cast<CURLcode>(rawCode);
  long status = 0;
  // Read before Release frees the easy handle; the status stays 0 when no answer came.
  Curl().easy_getinfo(s.easy, CURLINFO_RESPONSE_CODE, &status);
  s.result.status = status;
  s.result.error = Classify(code, s);
  if (!s.result.Ok()) s.result.message = fmt::format("{}: {}: {}", s.what, ToString(s.result.error), Detail(code, s));
  Curl().multi_remove_handle(static_cast<CURLM*>(multi_), s.easy);
  s.Release();
  s.done = true;
  s.owner = nullptr;
  const auto it = std::find_if(running_.begin(), running_.end(), [&](const auto& p) { return p.get() == &s; });
  if (it == running_.end()) return;
  // finished_ takes its own reference before the erase drops the one in running_, so the state
  // lives until its completion has run.
  if (s.onDone) finished_.push_back(*it);
  running_.erase(it);
}

void Http::Cancel(HttpTransferState& s) {
  const auto it = std::find_if(running_.begin(), running_.end(), [&](const auto& p) { return p.get() == &s; });
  Curl().multi_remove_handle(static_cast<CURLM*>(multi_), s.easy);
  s.Release();
  s.done = true;
  s.result.error = HttpError::Transfer;
  s.result.message = fmt::format("{}: cancelled", s.what);
  s.owner = nullptr;
  if (it != running_.end()) running_.erase(it);
}

void Http::Poll() {
  // This also keeps a client that never sent a request from loading libcurl.
  if (running_.empty() && finished_.empty()) return;
  if (!running_.empty()) {
    auto* multi = static_cast<CURLM*>(multi_);
    int stillRunning = 0;
    Curl().multi_perform(multi, &stillRunning);
    int left = 0;
    while (CURLMsg* msg = Curl().multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      HttpTransferState* s = nullptr;
      // Gives back the state pointer that Configure stored. Finish removes the easy handle, which
      // invalidates msg, so the result code is passed by value and msg is not touched afterwards.
      Curl().easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &s);
      if (s) Finish(*s, msg->data.result);
    }
  }
  if (finished_.empty()) return;
  // Completions may send, cancel or drop transfers: run them from a batch of
  // their own so the lists can change under them.
  std::vector<std::shared_ptr<HttpTransferState>> batch;
  batch.swap(finished_);
  for (auto& s : batch) {
    // Moved out first: a completion that drops its own transfer makes Cancel clear s->onDone,
    // which would otherwise destroy the function while it runs. If an earlier completion in the
    // batch cancelled this transfer, onDone is empty and the call is skipped.
    Completion onDone = std::move(s->onDone);
    s->onDone = nullptr;
    if (onDone) onDone(s->result);
  }
}

}  // namespace engine
