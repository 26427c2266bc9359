#pragma once
// The running application as the game sees it: who it is (product name,
// version, identifier, platform), whether the internet can be reached, the
// frame rate it asks of the loop, opening addresses in the system browser,
// and pause/resume.
//
// Opening an address never goes through a shell: the address is checked
// (OpenableUrl.h), then the opener program is started with posix_spawnp and
// an argument vector of itself and the address. Poll(), called once per
// frame from the main loop, reaps openers that have finished, so no zombie
// is left behind and no call waits on a browser.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

struct ApplicationSettings {
  std::string identifier = "io.vorple.game";  // the package identifier of the build
  std::string opener = "xdg-open";            // the program that opens addresses; looked up on PATH
  int targetFrameRate = 60;
};

class Application {
 public:
  explicit Application(ApplicationSettings settings = {});
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  std::string_view ProductName() const { return "vorple.io"; }
  std::string_view Version() const;
  std::string_view Identifier() const { return settings_.identifier; }
  std::string_view Platform() const { return "Linux"; }

  // Set by the app (from ProbeReachability) or by a test; nothing here goes
  // to the network.
  NetworkReachability InternetReachability() const { return reachability_; }
  void SetInternetReachability(NetworkReachability r) { reachability_ = r; }
  // Reachable via the local network when the routing table (Linux's
  // /proc/net/route format) has a default route that is up; reads no more
  // than that file.
  static NetworkReachability ProbeReachability(const std::filesystem::path& routeTable = "/proc/net/route");
  // Probes now and then again from Poll() every kReprobeSeconds of `clock`
  // (seconds; none: the steady clock), so a connection that comes or goes
  // while the game runs is seen.
  static constexpr double kReprobeSeconds = 2.0;
  void ProbeReachabilityFrom(std::filesystem::path routeTable, std::function<double()> clock = {});

  // Frames per second the loop aims for; values below 1 are taken as 1.
  int TargetFrameRate() const { return settings_.targetFrameRate; }
  void SetTargetFrameRate(int framesPerSecond);

  // Opens a checked address with the opener. False (with a log line) when
  // the address is refused or the opener cannot be started.
  bool OpenURL(std::string_view url);
  // Reaps finished openers; call once per frame.
  void Poll();
  size_t RunningOpeners() const { return openers_.size(); }

  // The scene that hears pause and resume.
  void AttachScene(Scene* scene) { scene_ = scene; }
  // The app went to the background (true) or came back (false): every
  // component's OnApplicationPause hears it, once per change.
  void SetPaused(bool paused);
  bool IsPaused() const { return paused_; }
  // The player asked to leave; the app's loop ends at the next frame.
  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

 private:
  ApplicationSettings settings_;
  NetworkReachability reachability_ = NetworkReachability::NotReachable;
  std::vector<pid_t> openers_;
  Scene* scene_ = nullptr;
  bool paused_ = false;
  std::filesystem::path routeTable_;  // empty: no re-probe
  std::function<double()> clock_;
  double lastProbe_ = 0.0;
  bool quitRequested_ = false;
};

}  // namespace engine
