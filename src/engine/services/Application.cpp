/*
 * Keeps the application's run state and deals with the system around it: it reads the routing
 * table for reachability, starts a URL opener as a child process and passes pause changes to the
 * scene. Poll ties this together over time, as it repeats the probe started by
 * ProbeReachabilityFrom and collects the children that OpenURL left in openers_.
 */
#include "engine/services/Application.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/BuildInfo.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/services/OpenableUrl.h"

extern char** environ;

namespace engine {

// Goes through the setter so that the minimum of 1 also holds for the initial settings.
Application::Application(ApplicationSettings settings) : settings_(std::move(settings)) {
  SetTargetFrameRate(settings_.targetFrameRate);
}

Application::~Application() {
  // A browser may outlive the game; reap what has finished and leave the
  // rest to init rather than wait on it.
  Poll();
}

std::string_view Application::Version() const { return build::kVersion; }

void Application::SetTargetFrameRate(int framesPerSecond) { settings_.targetFrameRate = std::max(1, framesPerSecond); }

// Looks for a destination of all zeros, the default route, on an interface other than loopback.
// Flags are hexadecimal: 0003 has bit 0x1 set, so the route is up. A file that cannot be read
// gives NotReachable.
NetworkReachability Application::ProbeReachability(const std::filesystem::path& routeTable) {
  std::ifstream in(routeTable);
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string iface, destination, gateway, flags;
    if (!(fields >> iface >> destination >> gateway >> flags)) continue;
    const unsigned long f = std::strtoul(flags.c_str(), nullptr, 16);
    constexpr unsigned long kRouteUp = 0x1;
    if (destination == "00000000" && (f & kRouteUp) && iface != "lo")
      return NetworkReachability::ReachableViaLocalAreaNetwork;
  }
  return NetworkReachability::NotReachable;
}

bool Application::OpenURL(std::string_view url) {
  const OpenableUrl checked = CheckUrlForOpening(url);
  if (!checked.Accepted()) {
    Log::Warning("Application: refused to open an address: {}", checked.refusal);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The opener has no business with the game's terminal input.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A child inherits blocked and ignored signals across exec, so the opener gets an empty mask and
  // default handling instead of the game's.
  sigset_t none, defaults;
  sigemptyset(&none);
  sigfillset(&defaults);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  // argv needs writable strings, hence the copies. The address is the one the check returned, not
  // the caller's text.
  std::string program = settings_.opener;
  std::string address = checked.url;
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t pid = 0;
  // Returns the error number itself and does not set errno, so rc is what strerror gets.
  const int rc = posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    Log::Error("Application: could not start the URL opener \"{}\": {}", settings_.opener, std::strerror(rc));
    return false;
  }
  openers_.push_back(pid);
  return true;
}

void Application::ProbeReachabilityFrom(std::filesystem::path routeTable, std::function<double()> clock) {
  routeTable_ = std::move(routeTable);
  clock_ = clock ? std::move(clock) : [] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  };
  lastProbe_ = clock_();
  reachability_ = ProbeReachability(routeTable_);
}

void Application::Poll() {
  // The path is tested first because clock_ is empty until ProbeReachabilityFrom sets both.
  if (!routeTable_.empty() && clock_() - lastProbe_ >= kReprobeSeconds) {
    lastProbe_ = clock_();
    reachability_ = ProbeReachability(routeTable_);
  }
  for (auto it = openers_.begin(); it != openers_.end();) {
    int status = 0;
    const pid_t done = ::waitpid(*it, &status, WNOHANG);
    if (done == 0) {
      ++it;
      continue;
    }
    // A normal exit reports its own code, and death by a signal reports 128 plus its number, so
    // signal 15 shows as 143.
    if (done == *it && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
      Log::Warning("Application: the URL opener \"{}\" failed (status {})", settings_.opener,
                   WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    it = openers_.erase(it);  // reaped, or not ours to wait for any more
  }
}

void Application::SetPaused(bool paused) {
  if (paused == paused_) return;
  // Set before the broadcast, so a component that asks IsPaused while handling it sees the new
  // state.
  paused_ = paused;
  if (scene_) scene_->BroadcastApplicationPause(paused);
}

}  // namespace engine
