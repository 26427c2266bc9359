#pragma once
// A raw-socket HTTP peer on 127.0.0.1 for tests that need a server which
// misbehaves on purpose: each request is answered by a script of steps
// (send bytes, drip them, repeat a block, pause, hold the line silent,
// reset), so a test can play a slow, lying, endless or broken peer byte for
// byte. With a TLS context it speaks TLS first (for certificate tests).
//
// One thread accepts, one thread serves each connection; every wait is cut
// into short slices so the destructor stops and joins them promptly.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

typedef struct ssl_ctx_st SSL_CTX;

namespace testing_support {

struct RawRequest {
  std::string method;
  std::string target;   // "/path?query"
  std::string headers;  // the raw header block, request line excluded
  std::string body;
};

struct ReplyStep {
  enum class Kind { Send, Drip, Repeat, Pause, Hold, Reset };
  Kind kind = Kind::Send;
  std::string bytes;    // Send: all; Drip: one byte per interval; Repeat: the block
  long count = 0;       // Repeat: how many times
  int intervalMs = 0;   // Drip interval, Pause length

  static ReplyStep Send(std::string b) { return {Kind::Send, std::move(b), 0, 0}; }
  static ReplyStep Drip(std::string b, int everyMs) { return {Kind::Drip, std::move(b), 0, everyMs}; }
  static ReplyStep Repeat(std::string block, long times) { return {Kind::Repeat, std::move(block), times, 0}; }
  static ReplyStep Pause(int ms) { return {Kind::Pause, {}, 0, ms}; }
  // Says nothing more until the client goes away or the server stops.
  static ReplyStep Hold() { return {Kind::Hold, {}, 0, 0}; }
  // Drops the connection with a TCP reset instead of a clean close.
  static ReplyStep Reset() { return {Kind::Reset, {}, 0, 0}; }
};

// The steps for one request; the connection closes after the last step.
using ReplyScript = std::vector<ReplyStep>;

// "HTTP/1.1 <status>\r\n<headers>Content-Length: n\r\n\r\n<body>" as one step.
ReplyScript Respond(int status, const std::string& body, const std::string& extraHeaders = {});

class LoopbackServer {
 public:
  using Handler = std::function<ReplyScript(const RawRequest&)>;

  // Listens on 127.0.0.1 on a free port. `tls` (not owned) makes it a TLS peer.
  explicit LoopbackServer(Handler handler, SSL_CTX* tls = nullptr);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int Port() const { return port_; }
  // "http://127.0.0.1:<port><path>" (https with TLS).
  std::string Url(const std::string& path) const;
  // Requests read in full so far.
  int RequestCount() const { return requests_.load(); }
  // The requests read so far, in order.
  std::vector<RawRequest> Requests() const;

 private:
  void AcceptLoop();
  void Serve(int fd);

  Handler handler_;
  SSL_CTX* tls_;
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  mutable std::mutex mutex_;
  std::vector<RawRequest> seen_;
  std::vector<std::thread> workers_;
  std::thread acceptor_;
};

// A port on 127.0.0.1 that nothing listens on (bound, then closed).
int ClosedLoopbackPort();

// A TLS server context with a fresh self-signed certificate for
// "127.0.0.1", made in memory: no key or certificate lives in the tree.
class SelfSignedTls {
 public:
  SelfSignedTls();
  ~SelfSignedTls();
  SelfSignedTls(const SelfSignedTls&) = delete;
  SelfSignedTls& operator=(const SelfSignedTls&) = delete;
  SSL_CTX* Context() const { return ctx_; }

 private:
  SSL_CTX* ctx_ = nullptr;
};

}  // namespace testing_support
