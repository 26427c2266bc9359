#pragma once
// A local stand-in for the maker's cross-promotion server, for playing and
// testing the promotion button without the real one. It speaks the real
// protocol: POST <base>/api/v1/ad and /api/v1/action with the API key in the
// query and an encrypted JSON envelope as the body; a fill names an icon
// that GET <base>/images/<name>.png serves as a PNG.
//
// What it answers is chosen per run: a fill, a no-fill, or a server error.
// The API key and secret are settings (never logged); requests with another
// key or an unreadable body get a plain 400 error record, as the real
// server sends.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace crosspromo {

enum class Mode { Fill, NoFill, Error };

// "fill", "no-fill", "error"; false for anything else.
bool ParseMode(const std::string& text, Mode& out);

struct Campaign {
  std::string id = "lanternfish-launch";
  std::string version = "3";
  std::string strategyId = "menu-corner";
  std::string strategyVersion = "1";
  std::string storeUrl = "https://play.google.com/store/apps/details?id=io.vorple.lanternfish";
  std::string bundleId = "io.vorple.lanternfish";
  std::string iconName = "lanternfish-icon";  // served as /images/<iconName>.png
};

struct ServerOptions {
  std::string host = "127.0.0.1";
  int port = 0;  // 0: any free port
  Mode mode = Mode::Fill;
  std::string apiKey;     // 32 characters
  std::string apiSecret;  // 32 printable ASCII characters, the payload passphrase (the remote values' cipher)
  Campaign campaign;
};

// What the server has been sent, decrypted, for tests and the console.
struct ReceivedAction {
  std::string path;  // "/api/v1/ad" or "/api/v1/action"
  std::string json;  // the decrypted action text
};

class CrossPromoServer {
 public:
  explicit CrossPromoServer(ServerOptions options);
  ~CrossPromoServer();
  CrossPromoServer(const CrossPromoServer&) = delete;
  CrossPromoServer& operator=(const CrossPromoServer&) = delete;

  // Binds and serves on a thread of its own. False (with *error) when the
  // settings are bad or the port cannot be had.
  bool Start(std::string* error);
  // Waits until the server stops (the tool's main).
  void Wait();
  void Stop();

  int Port() const { return port_; }
  std::string BaseUrl() const;
  std::vector<ReceivedAction> Received() const;
  int ImageRequests() const;

 private:
  bool Bind(std::string* error);
  void Routes();

  ServerOptions options_;
  std::unique_ptr<httplib::Server> server_;
  std::vector<uint8_t> icon_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<ReceivedAction> received_;
  int imageRequests_ = 0;
};

// The promoted app's icon: a 128x128 PNG drawn here, so no art is needed.
std::vector<uint8_t> MakeIconPng();

}  // namespace crosspromo
