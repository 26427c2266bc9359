#pragma once
// The HTTP client: every transfer runs on one libcurl multi handle that the
// main loop drives with Poll() once per frame. Nothing waits: Poll moves
// whatever data is ready and returns, name lookups run on libcurl's own
// resolver (a build without an asynchronous resolver leaves HTTP off, since
// a lookup would stall the frame), and no thread of ours is started.
//
// A request is outside traffic and is bounded before it starts: the URL is
// checked (http or https with a host, at most 2,048 characters, no spaces
// or controls), only http and https may be spoken or redirected to, at most
// three redirects are followed, the connection and the whole transfer have
// time-outs, a peer that sends slower than a floor is dropped, the body is
// capped while it arrives (a declared length over the cap is refused before
// any of it) and the headers are capped at 16 KiB. TLS peers are verified.
//
//   engine::Routine Fetch(engine::Http& http) {
//     engine::HttpTransfer t = http.Send(engine::HttpRequest::Get("https://example.org/a.png"));
//     co_await t.Finished();
//     if (t.Result().Ok() && t.Result().status == 200) Use(t.Result().body);
//   }
//
// Dropping the transfer (or stopping the routine that holds it) cancels it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

enum class HttpMethod : uint8_t { Get, Post };

// Why a transfer failed. A transfer that got an answer has None, whatever
// its status (a 500 with a JSON body is an answer).
enum class HttpError : uint8_t {
  None,
  Url,        // refused before sending: not an http(s) URL with a host, too long, bad characters
  Connect,    // the host could not be found or reached
  Timeout,    // connect or total time-out, or the peer sent too slowly
  TooLarge,   // body over its cap (declared or counted), or headers over 16 KiB
  Redirects,  // more redirects than allowed, or a redirect to a scheme other than http(s)
  Protocol,   // the answer was not HTTP
  Tls,        // the TLS handshake or the peer's certificate failed
  Transfer,   // anything else: reset, truncated, cancelled, HTTP off
};

const char* ToString(HttpError error);

// scheme://host[:port]/path of a URL: no user info, query or fragment, which
// is where keys and passwords travel. What messages may show of a URL.
std::string UrlWithoutQuery(std::string_view url);

// Why `url` may not be requested (not http or https with a host, too long,
// a space or control in it); empty when it may.
std::string HttpUrlRefusal(std::string_view url);

inline constexpr size_t kMaxHttpUrlLength = 2048;
inline constexpr size_t kMaxHttpHeaderBytes = 16u << 10;
inline constexpr int kMaxHttpRedirects = 3;

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url;
  std::vector<std::string> headers;  // "Name: value"
  std::string body;                  // sent with Post
  float connectTimeoutSeconds = 10.0f;
  float timeoutSeconds = 30.0f;      // the whole transfer
  size_t maxBodyBytes = 1u << 20;
  int maxRedirects = 0;              // clamped to [0, kMaxHttpRedirects]
  // Dropped when fewer than lowSpeedBytes arrive per second for
  // lowSpeedSeconds in a row (whole seconds; 0 turns the floor off).
  long lowSpeedBytes = 64;
  int lowSpeedSeconds = 10;

  static HttpRequest Get(std::string url) {
    HttpRequest r;
    r.url = std::move(url);
    return r;
  }
};

struct HttpResult {
  long status = 0;  // the last answer's status; 0 when none arrived
  std::string body;
  HttpError error = HttpError::None;
  // Empty on success. Names the method and the URL without its query (which
  // may carry an API key) and never quotes the answer's headers or body.
  std::string message;
  bool Ok() const { return error == HttpError::None; }
};

class Http;
namespace detail {
struct HttpTransferState;
}

// One request in flight. Movable, not copyable; destroying it (or calling
// Cancel) ends the transfer at once. A finished transfer keeps its result.
class HttpTransfer {
 public:
  HttpTransfer() = default;
  explicit HttpTransfer(std::shared_ptr<detail::HttpTransferState> state) : state_(std::move(state)) {}
  HttpTransfer(HttpTransfer&&) noexcept = default;
  HttpTransfer& operator=(HttpTransfer&& other) noexcept;
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;
  ~HttpTransfer() { Cancel(); }

  bool Valid() const { return static_cast<bool>(state_); }
  // True once the result is in (an empty handle reads as done).
  bool Done() const;
  // The result; meaningful once Done().
  const HttpResult& Result() const;
  // Ends the transfer if it is still running; its result reads as a
  // cancelled Transfer error.
  void Cancel();

  // `co_await transfer.Finished()` resumes the routine in the first routine
  // phase after the transfer is done.
  struct FinishedAwaiter {
    const HttpTransfer* transfer;
    bool await_ready() const noexcept { return transfer->Done(); }
    void await_suspend(Routine::Handle h) { detail::SetWaitUntil(h, &Thunk, this); }
    void await_resume() const noexcept {}
    static bool Thunk(void* self) { return static_cast<FinishedAwaiter*>(self)->transfer->Done(); }
  };
  FinishedAwaiter Finished() const { return {this}; }

 private:
  std::shared_ptr<detail::HttpTransferState> state_;
};

class Http {
 public:
  // Called from Poll when a transfer finishes (not when it is cancelled).
  using Completion = std::function<void(const HttpResult&)>;

  Http();
  ~Http();  // cancels whatever is still running
  Http(const Http&) = delete;
  Http& operator=(const Http&) = delete;

  // False when libcurl could not be set up or has no asynchronous resolver;
  // every request then fails at once with a Transfer error. The first call
  // (or the first request) sets libcurl up.
  bool Enabled() const;

  // Starts a request. Refused requests (bad URL, HTTP off) come back already
  // done; their completion runs in the next Poll.
  HttpTransfer Send(HttpRequest request, Completion onDone = {});

  // Moves data for every running transfer and finishes those that are done;
  // never waits. Idle, it returns at once and allocates nothing.
  void Poll();

  size_t ActiveTransfers() const { return running_.size(); }

 private:
  friend class HttpTransfer;
  void Cancel(detail::HttpTransferState& state);
  void Finish(detail::HttpTransferState& state, int code);

  // Set up on first use, through const Enabled().
  mutable void* multi_ = nullptr;  // CURLM*
  mutable bool setUp_ = false;
  std::vector<std::shared_ptr<detail::HttpTransferState>> running_;
  std::vector<std::shared_ptr<detail::HttpTransferState>> finished_;  // completions still to run
};

}  // namespace engine
