// remote-settings-encrypt: turns a JSON file into the encrypted value the
// game reads from the remote settings (ad settings or game config).
//
//   remote-settings-encrypt [--passphrase-file FILE] INPUT.json
//
// The passphrase comes from FILE (one line) or from the environment variable
// VORPLE_REMOTE_PASSPHRASE, never from the command line, where any user of
// the machine could read it. The value goes to standard output.
#include <fmt/format.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "TransportLayer/RemoteSettings/QuillmoorSecurity.h"
#include "TransportLayer/RemoteSettings/RemoteRecord.h"
#include "engine/services/JsonDataFile.h"

namespace {

constexpr const char* kPassphraseVariable = "VORPLE_REMOTE_PASSPHRASE";

int Usage() {
  fmt::print(stderr,
             "usage: remote-settings-encrypt [--passphrase-file FILE] INPUT.json\n"
             "  The passphrase (32 printable ASCII characters) is read from FILE or from ${}.\n",
             kPassphraseVariable);
  return 2;
}

int Fail(std::string_view message) {
  fmt::print(stderr, "remote-settings-encrypt: {}\n", message);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string passphraseFile, input;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--passphrase-file" && i + 1 < argc) {
      passphraseFile = argv[++i];
    } else if (arg == "-h" || arg == "--help") {
      Usage();
      return 0;
    } else if (!arg.empty() && arg[0] != '-' && input.empty()) {
      input = arg;
    } else {
      return Usage();
    }
  }
  if (input.empty()) return Usage();

  std::string error, passphrase;
  if (!passphraseFile.empty()) {
    const auto text = engine::ReadDataFile(passphraseFile, error, 4096);
    if (!text) return Fail(error);
    passphrase = *text;
    while (!passphrase.empty() && (passphrase.back() == '\n' || passphrase.back() == '\r')) passphrase.pop_back();
  } else if (const char* env = std::getenv(kPassphraseVariable)) {
    passphrase = env;
  } else {
    return Fail(fmt::format("no passphrase: pass --passphrase-file FILE or set {}", kPassphraseVariable));
  }
  if (!Quillmoor::Security::IsUsablePassphrase(passphrase))
    return Fail(fmt::format("{}: the passphrase must be exactly 32 printable ASCII characters",
                            passphraseFile.empty() ? kPassphraseVariable : passphraseFile));

  const auto text = engine::ReadDataFile(input, error);
  if (!text) return Fail(error);
  // The game refuses what is not one object within its depth limit, and
  // does not decode it at all past its size cap: refuse both here.
  if (!engine::ParseDataObject(*text, input, error)) return Fail(error);
  const auto value = Quillmoor::Security::QuillmoorSecurity::EncryptStringAES(*text, passphrase);
  if (!value.Ok()) return Fail(fmt::format("{}: {}", input, value.error));
  if (value.text.size() > Quillmoor::TransportLayer::kMaxRemoteValueBytes)
    return Fail(fmt::format("{}: the value would be larger than {} bytes, which the game refuses", input,
                            Quillmoor::TransportLayer::kMaxRemoteValueBytes));
  fmt::print("{}\n", value.text);
  return 0;
}
