// crosspromo-server: a local cross-promotion server for playing and
// testing the promotion button. See README.md.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "CrossPromoServer.h"

namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

}  // namespace

int main(int argc, char** argv) {
  crosspromo::ServerOptions options;
  options.port = 8377;
  std::string mode = "fill";
  CLI::App cli{"A local cross-promotion server (fill, no-fill or error answers)"};
  cli.add_option("--host", options.host, "Address to listen on (default 127.0.0.1)");
  cli.add_option("--port", options.port, "Port to listen on; 0 picks a free one (default 8377)")->check(CLI::Range(0, 65535));
  cli.add_option("--mode", mode, "What ad requests get: fill, no-fill or error (default fill)")
      ->check(CLI::IsMember({"fill", "no-fill", "error"}));
  cli.add_option("--store-url", options.campaign.storeUrl, "The store page a fill promotes");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = cli.exit(e);
    return code == 0 ? 0 : 2;
  }
  crosspromo::ParseMode(mode, options.mode);
  // Secrets come from the environment, not the command line, where any
  // user's process list would show them.
  options.apiKey = Env("CROSSPROMO_API_KEY");
  options.apiSecret = Env("CROSSPROMO_API_SECRET");

  crosspromo::CrossPromoServer server(options);
  std::string error;
  if (!server.Start(&error)) {
    std::fprintf(stderr, "crosspromo-server: %s (set CROSSPROMO_API_KEY and CROSSPROMO_API_SECRET)\n", error.c_str());
    return 2;
  }
  std::fprintf(stderr, "crosspromo-server: %s answers at %s (Ctrl+C stops)\n", mode.c_str(), server.BaseUrl().c_str());
  server.Wait();
  return 0;
}
