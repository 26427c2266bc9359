#include "support/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace testing_support {
namespace {

using Clock = std::chrono::steady_clock;

// The longest one socket call blocks before its loop looks at the stop flag again.
constexpr int kSliceMs = 20;
// 65536 bytes, checked before each read of up to 4096, so a head may reach 69632 bytes before it
// is refused.
constexpr size_t kMaxRequestHead = 64u << 10;
constexpr size_t kMaxRequestBody = 4u << 20;
// Applied separately to the TLS handshake and to the reading of the request.
constexpr auto kReadLimit = std::chrono::seconds(5);

void SetSliceTimeouts(int fd) {
  // 20 ms becomes 20000 microseconds. The seconds field is 0, so the slice must stay under 1000
  // ms.
  timeval tv{0, kSliceMs * 1000};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
}

// Reads errno, so it must be called before anything else can overwrite it. An interrupted call
// counts as a time-out and is retried.
bool WouldBlock() { return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR; }

// One client connection, plain or TLS; every call gives up when the server stops.
struct Connection {
  // Not owned: Serve closes the descriptor and frees the SSL object after the connection is done.
  int fd;
  SSL* ssl = nullptr;
  // Refers to the server's own flag, which stays valid because the destructor joins the workers
  // first.
  const std::atomic<bool>& stop;

  // Bytes read (> 0), 0 when the peer closed, -1 on an error; waits through
  // time-out slices until data, a close, an error or the stop.
  long Read(char* buf, size_t n) {
    while (!stop) {
      long got;
      if (ssl) {
        got = SSL_read(ssl, buf, static_cast<int>(n));
        if (got > 0) return got;
        const int err = SSL_get_error(ssl, static_cast<int>(got));
        if (err == SSL_ERROR_ZERO_RETURN) return 0;
        // A time-out slice under TLS shows up as one of these errors with errno set to match; any
        // other error ends the read.
        if ((err == SSL_ERROR_WANT_READ || err == SSL_ERROR_SYSCALL) && WouldBlock()) continue;
        return -1;
      }
      got = recv(fd, buf, n, 0);
      if (got >= 0) return got;
      if (!WouldBlock()) return -1;
    }
    return -1;
  }

  bool Write(const char* data, size_t n) {
    while (n > 0) {
      if (stop) return false;
      long sent;
      if (ssl) {
        // After a time-out the loop comes back with the same pointer and length, as OpenSSL
        // requires of a repeated write.
        sent = SSL_write(ssl, data, static_cast<int>(n));
        if (sent <= 0) {
          const int err = SSL_get_error(ssl, static_cast<int>(sent));
          if ((err == SSL_ERROR_WANT_WRITE || err == SSL_ERROR_SYSCALL) && WouldBlock()) continue;
          return false;
        }
      } else {
        // Without MSG_NOSIGNAL, a client that has closed early would raise SIGPIPE and end the
        // test process.
        sent = send(fd, data, n, MSG_NOSIGNAL);
        if (sent < 0) {
          if (WouldBlock()) continue;
          return false;
        }
      }
      // A send may take only part of the data, so the loop goes on from the first unsent byte.
      data += sent;
      n -= static_cast<size_t>(sent);
    }
    return true;
  }

  // Sleeps in pieces of at most 10 ms to notice the stop; false means stopped. A wait of 25 ms
  // takes three pieces, so it runs slightly over.
  bool Sleep(int ms) {
    const auto until = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < until) {
      if (stop) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(std::min(ms, 10)));
    }
    return true;
  }
};

// The leading line break in each name keeps a match at the start of a header line. Without the
// header the length is 0 and the body is empty.
size_t ContentLength(const std::string& head) {
  // Header names are case-insensitive; the clients under test send one form.
  for (const char* name : {"\r\nContent-Length:", "\r\ncontent-length:"}) {
    const size_t at = head.find(name);
    if (at != std::string::npos) return std::strtoul(head.c_str() + at + std::strlen(name), nullptr, 10);
  }
  return 0;
}

bool ReadRequest(Connection& c, RawRequest& out) {
  std::string data;
  char buf[4096];
  const auto deadline = Clock::now() + kReadLimit;
  size_t headEnd;
  while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
    if (data.size() > kMaxRequestHead || Clock::now() > deadline) return false;
    const long got = c.Read(buf, sizeof buf);
    if (got <= 0) return false;
    data.append(buf, static_cast<size_t>(got));
  }
  // Keeps the line break of the last header, so a request with no headers still has an end to its
  // first line. For "GET / HTTP/1.1", "Host: a" and the blank line, headEnd is 23 and head has 25
  // characters.
  const std::string head = data.substr(0, headEnd + 2);
  const size_t length = ContentLength(head);
  if (length > kMaxRequestBody) return false;
  // The reads above may already have brought in part of the body; the 4 is the length of the
  // blank-line separator.
  while (data.size() < headEnd + 4 + length) {
    if (Clock::now() > deadline) return false;
    const long got = c.Read(buf, sizeof buf);
    if (got <= 0) return false;
    data.append(buf, static_cast<size_t>(got));
  }
  const size_t lineEnd = head.find("\r\n");
  const std::string line = head.substr(0, lineEnd);
  const size_t sp1 = line.find(' ');
  // In "GET / HTTP/1.1" the spaces are at 3 and 5, which gives the method "GET" and the target
  // "/".
  const size_t sp2 = line.find(' ', sp1 + 1);
  out.method = line.substr(0, sp1);
  out.target = line.substr(sp1 + 1, sp2 - sp1 - 1);
  out.headers = head.substr(lineEnd + 2);
  out.body = data.substr(headEnd + 4, length);
  return true;
}

// Runs the steps; false when the connection ended early.
bool Play(Connection& c, const ReplyScript& script) {
  for (const ReplyStep& step : script) {
    switch (step.kind) {
      case ReplyStep::Kind::Send:
        if (!c.Write(step.bytes.data(), step.bytes.size())) return false;
        break;
      case ReplyStep::Kind::Drip:
        for (char ch : step.bytes)
          if (!c.Write(&ch, 1) || !c.Sleep(step.intervalMs)) return false;
        break;
      case ReplyStep::Kind::Repeat:
        for (long i = 0; i < step.count; ++i)
          if (!c.Write(step.bytes.data(), step.bytes.size())) return false;
        break;
      case ReplyStep::Kind::Pause:
        if (!c.Sleep(step.intervalMs)) return false;
        break;
      // Sends nothing and discards what arrives until the client closes, the read fails or the
      // server stops.
      case ReplyStep::Kind::Hold: {
        char buf[256];
        while (c.Read(buf, sizeof buf) > 0) {
        }
        return false;
      }
      case ReplyStep::Kind::Reset: {
        // Lingering for zero seconds makes the close in Serve send a reset in place of an orderly
        // end.
        linger l{1, 0};
        setsockopt(c.fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
        return false;
      }
    }
  }
  return true;
}

}  // namespace

// Each line in extraHeaders must end with its own line break, because Content-Length follows it
// directly.
ReplyScript Respond(int status, const std::string& body, const std::string& extraHeaders) {
  return {ReplyStep::Send("HTTP/1.1 " + std::to_string(status) + " Answer\r\n" + extraHeaders +
                          "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body)};
}

LoopbackServer::LoopbackServer(Handler handler, SSL_CTX* tls) : handler_(std::move(handler)), tls_(tls) {
  listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int one = 1;
  setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  // The port stays 0, so the system picks a free one, and getsockname reads it back.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  if (listenFd_ < 0 || bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      listen(listenFd_, 64) != 0 || getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
    throw std::runtime_error("loopback server: cannot listen on 127.0.0.1");
  port_ = ntohs(addr.sin_port);
  // Gives accept4 a time-out as well, without which AcceptLoop would not notice the stop.
  SetSliceTimeouts(listenFd_);
  // Started last, when the socket and port are ready for it.
  acceptor_ = std::thread([this] { AcceptLoop(); });
}

LoopbackServer::~LoopbackServer() {
  stop_ = true;
  // The acceptor goes first because it alone adds to workers_; after this join the list can no
  // longer change.
  if (acceptor_.joinable()) acceptor_.join();
  for (std::thread& t : workers_) t.join();
  close(listenFd_);
}

std::string LoopbackServer::Url(const std::string& path) const {
  return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

// Returns a copy made under the lock, as workers may still be adding requests.
std::vector<RawRequest> LoopbackServer::Requests() const {
  std::lock_guard lock(mutex_);
  return seen_;
}

void LoopbackServer::AcceptLoop() {
  while (!stop_) {
    const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;  // a time-out slice: look at stop_ again
    SetSliceTimeouts(fd);
    workers_.emplace_back([this, fd] { Serve(fd); });
  }
}

void LoopbackServer::Serve(int fd) {
  Connection c{fd, nullptr, stop_};
  bool ready = true;
  if (tls_) {
    c.ssl = SSL_new(tls_);
    SSL_set_fd(c.ssl, fd);
    const auto deadline = Clock::now() + kReadLimit;
    for (;;) {
      const int r = SSL_accept(c.ssl);
      if (r == 1) break;
      const int err = SSL_get_error(c.ssl, r);
      const bool retry = (err == SSL_ERROR_WANT_READ || err == SSL_ERROR_WANT_WRITE ||
                          (err == SSL_ERROR_SYSCALL && WouldBlock()));
      if (!retry || stop_ || Clock::now() > deadline) {
        ready = false;
        break;
      }
    }
  }
  RawRequest request;
  if (ready && ReadRequest(c, request)) {
    {
      std::lock_guard lock(mutex_);
      // Recorded before any reply is sent, so a client that has its answer finds its request in
      // the list.
      seen_.push_back(request);
    }
    ++requests_;
    // TLS is closed properly only when the script ran to its end; a script cut short leaves the
    // client without a closing notice.
    if (Play(c, handler_(request)) && c.ssl) SSL_shutdown(c.ssl);
  }
  if (c.ssl) SSL_free(c.ssl);
  // SSL_free does not close a descriptor given through SSL_set_fd, so this is needed with TLS too.
  close(fd);
}

// Binds to a free port without listening and lets it go, so a connection there is refused as long
// as nothing else takes the port.
int ClosedLoopbackPort() {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return ntohs(addr.sin_port);
}

SelfSignedTls::SelfSignedTls() {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  if (!key || !cert) throw std::runtime_error("self-signed TLS: cannot make a key");
  // The field counts from zero: 2 means version 3, the one that allows extensions.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  // Starts a minute in the past to allow for small clock differences, and ends an hour from now.
  X509_gmtime_adj(X509_getm_notBefore(cert), -60);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                             0);
  X509_set_issuer_name(cert, name);
  X509V3_CTX v3;
  X509V3_set_ctx_nodb(&v3);
  X509V3_set_ctx(&v3, cert, cert, nullptr, nullptr, 0);
  // Clients check an IP address against this extension, so the common name alone would not do.
  if (X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &v3, NID_subject_alt_name, "IP:127.0.0.1")) {
    X509_add_ext(cert, san, -1);
    X509_EXTENSION_free(san);
  }
  // The signature covers all the fields and the extension, so it must come after them.
  X509_sign(cert, key, EVP_sha256());
  ctx_ = SSL_CTX_new(TLS_server_method());
  const bool ok = ctx_ && SSL_CTX_use_certificate(ctx_, cert) == 1 && SSL_CTX_use_PrivateKey(ctx_, key) == 1;
  // The context holds its own references, so these calls release only the local ones. They come
  // before the check so that the throw leaks neither.
  X509_free(cert);
  EVP_PKEY_free(key);
  if (!ok) throw std::runtime_error("self-signed TLS: cannot make the server context");
}

SelfSignedTls::~SelfSignedTls() { SSL_CTX_free(ctx_); }

}  // namespace testing_support
