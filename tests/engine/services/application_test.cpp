#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/services/Application.h"
#include "engine/services/OpenableUrl.h"
#include "support/ScratchDir.h"

using namespace engine;
using testing_support::ScratchDir;

TEST(OpenableUrl, AcceptedRefusedAndMapped) {
  struct Case {
    std::string url;
    std::string opened;  // empty: refused
  };
  const std::string longPath(2048 - std::string("https://a.io/").size(), 'p');
  const std::vector<Case> cases = {
      {"https://vorple.io/", "https://vorple.io/"},
      {"http://example.com", "http://example.com"},
      {"HTTPS://Example.com:8443/a/b?q=1&r=%20#top", "HTTPS://Example.com:8443/a/b?q=1&r=%20#top"},
      {"https://[2001:db8::1]:80/x", "https://[2001:db8::1]:80/x"},
      {"https://a.io/x;y$(id)|z", "https://a.io/x;y$(id)|z"},  // no shell sees it, so these are plain characters
      {"https://a.io/" + longPath, "https://a.io/" + longPath},
      {"market://details?id=io.vorple.game", "https://play.google.com/store/apps/details?id=io.vorple.game"},
      {"market://details?id=com.example.app_2", "https://play.google.com/store/apps/details?id=com.example.app_2"},
      // refused
      {"https://a.io/" + longPath + "p", ""},
      {"", ""},
      {"-https://a.io", ""},
      {"--help", ""},
      {"https://", ""},
      {"https:///path", ""},
      {"https://:80/", ""},
      {"https://a.io/a b", ""},
      {"https://a.io/\"x", ""},
      {"https://a.io/'x", ""},
      {"https://a.io/`id`", ""},
      {"https://a.io/\\x", ""},
      {"https://a.io/\nx", ""},
      {std::string("https://a.io/\0x", 15), ""},
      {"https://a.io/\x7f", ""},
      {"https://ä.io/", ""},
      {"https://a.io:99999999/", ""},
      {"https://-a.io/", ""},
      {"file:///etc/passwd", ""},
      {"javascript:alert(1)", ""},
      {"fb://page/123", ""},
      {"mailto:a@b.io", ""},
      {"ftp://a.io/", ""},
      {"a.io", ""},
      {"market://details?id=", ""},
      {"market://details?id=single", ""},
      {"market://details?id=io.vorple.game&referrer=x", ""},
      {"market://details?id=io..game", ""},
      {"market://details?id=1io.game", ""},
      {"market://search?q=vorple", ""},
  };
  for (const Case& c : cases) {
    const OpenableUrl r = CheckUrlForOpening(c.url);
    EXPECT_EQ(r.Accepted(), !c.opened.empty()) << c.url.substr(0, 80) << " : " << r.refusal;
    EXPECT_EQ(r.url, c.opened) << c.url.substr(0, 80);
  }
}

namespace {

// An opener that writes its argument count and each argument, one a line.
std::filesystem::path RecordingOpener(const ScratchDir& dir) {
  const auto script = dir / "opener.sh";
  std::ofstream(script) << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '"
                        << (dir / "argv.txt").string() << "'\n";
  ::chmod(script.c_str(), 0700);
  return script;
}

bool PollUntilReaped(Application& app) {
  for (int i = 0; i < 500 && app.RunningOpeners() > 0; ++i) {
    app.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return app.RunningOpeners() == 0;
}

std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

TEST(Application, TheOpenerGetsTheAddressAsItsOneArgumentAndIsReaped) {
  ScratchDir dir;
  ApplicationSettings settings;
  settings.opener = RecordingOpener(dir).string();
  Application app(settings);
  ASSERT_TRUE(app.OpenURL("https://a.io/x;touch${IFS}pwned&y=$(id)"));
  EXPECT_EQ(app.RunningOpeners(), 1u);
  ASSERT_TRUE(PollUntilReaped(app));
  EXPECT_EQ(ReadAll(dir / "argv.txt"), "1\nhttps://a.io/x;touch${IFS}pwned&y=$(id)\n");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "pwned"));

  ASSERT_TRUE(app.OpenURL("market://details?id=io.vorple.game"));
  ASSERT_TRUE(PollUntilReaped(app));
  EXPECT_EQ(ReadAll(dir / "argv.txt"), "1\nhttps://play.google.com/store/apps/details?id=io.vorple.game\n");
}

TEST(Application, RefusedAddressesAndMissingOpenersAreLoggedAndStartNothing) {
  CaptureSink log;
  Application app(ApplicationSettings{.identifier = "io.vorple.game", .opener = "/bin/true", .targetFrameRate = 60});
  EXPECT_FALSE(app.OpenURL("fb://page/123"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "scheme \"fb\""));
  EXPECT_EQ(app.RunningOpeners(), 0u);
  EXPECT_TRUE(app.OpenURL("https://a.io/"));
  EXPECT_TRUE(PollUntilReaped(app));

  Application missing(ApplicationSettings{.identifier = "x.y", .opener = "/nonexistent/opener", .targetFrameRate = 60});
  EXPECT_FALSE(missing.OpenURL("https://a.io/"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/opener"));
  EXPECT_EQ(missing.RunningOpeners(), 0u);
}

TEST(Application, IdentityFrameRateAndReachability) {
  ScratchDir dir;
  Application app;
  EXPECT_EQ(app.ProductName(), "vorple.io");
  EXPECT_EQ(app.Identifier(), "io.vorple.game");
  EXPECT_EQ(app.Platform(), "Linux");
  EXPECT_FALSE(app.Version().empty());
  EXPECT_EQ(app.TargetFrameRate(), 60);
  app.SetTargetFrameRate(0);
  EXPECT_EQ(app.TargetFrameRate(), 1);

  const std::string header = "Iface\tDestination\tGateway\tFlags\tRefCnt\tUse\tMetric\tMask\tMTU\tWindow\tIRTT\n";
  std::ofstream(dir / "up") << header << "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n";
  std::ofstream(dir / "local") << header << "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";
  EXPECT_EQ(Application::ProbeReachability(dir / "up"), NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_EQ(Application::ProbeReachability(dir / "local"), NetworkReachability::NotReachable);
  EXPECT_EQ(Application::ProbeReachability(dir / "absent"), NetworkReachability::NotReachable);
  app.SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_EQ(app.InternetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);

  // A connection that comes while the game runs is seen at the next
  // re-probe, not before.
  double now = 0;
  const auto table = dir / "route";
  std::ofstream(table) << header;
  app.ProbeReachabilityFrom(table, [&] { return now; });
  EXPECT_EQ(app.InternetReachability(), NetworkReachability::NotReachable);
  std::filesystem::copy_file(dir / "up", table, std::filesystem::copy_options::overwrite_existing);
  now = 1.9;
  app.Poll();
  EXPECT_EQ(app.InternetReachability(), NetworkReachability::NotReachable);
  now = 2.0;
  app.Poll();
  EXPECT_EQ(app.InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

namespace {
struct PauseProbe : Component {
  std::vector<bool>* heard;
  explicit PauseProbe(std::vector<bool>* h) : heard(h) {}
  void OnApplicationPause(bool paused) override { heard->push_back(paused); }
};
}  // namespace

// Every live component hears it, as the engine's callbacks go: those on
// inactive objects do not.
TEST(Application, PauseAndResumeReachEveryComponentOncePerChange) {
  std::vector<bool> a, a2, b;
  Scene scene;
  auto& live = scene.CreateObject("a");
  live.AddComponent<PauseProbe>(&a);
  scene.CreateObject("a2", &live).AddComponent<PauseProbe>(&a2);
  auto& hidden = scene.CreateObject("b");
  hidden.AddComponent<PauseProbe>(&b);
  hidden.SetActive(false);
  scene.Step(1.0f / 60.0f);
  Application app;
  app.AttachScene(&scene);
  app.SetPaused(true);
  app.SetPaused(true);
  app.SetPaused(false);
  EXPECT_EQ(a, (std::vector<bool>{true, false}));
  EXPECT_EQ(a2, (std::vector<bool>{true, false}));
  EXPECT_TRUE(b.empty());
  EXPECT_FALSE(app.IsPaused());
}
