/*
 * Gathers facts about the machine for the cross-promotion records: a per-app id, the OS name and
 * release, a product name and the kind of connection. FillDeviceMeta stores the first three with
 * two constants, while ConnectionType is called separately. Failures show up as an empty string or
 * a fallback value, not as an error.
 */
#include "TransportLayer/CrossPromotion/CrossPromotionDeviceMeta.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <sys/utsname.h>

#include <fstream>

namespace Quillmoor::TransportLayer {
namespace {

// At most `limit` bytes of a small system file; empty when it cannot be read.
std::string ReadSmallFile(const std::filesystem::path& path, size_t limit) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::string text(limit, '\0');
  in.read(text.data(), static_cast<std::streamsize>(limit));
  // A file shorter than the limit puts the stream in a failed state, but gcount still holds what
  // arrived: 33 bytes read give 33 characters, without NUL padding.
  text.resize(static_cast<size_t>(in.gcount()));
  return text;
}

std::string Trim(std::string s) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && space(s.back())) s.pop_back();
  size_t start = 0;
  while (start < s.size() && space(s[start])) ++start;
  return s.substr(start);
}

}  // namespace

std::string DeviceUdid(std::string_view appId, const DeviceFactFiles& files) {
  const std::string key = Trim(ReadSmallFile(files.machineId, 256));
  // Trimming keeps the file's newline out of the key. A blank file counts as no id, because an
  // empty key would give every such machine the same id for one app.
  if (key.empty()) return {};
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(appId.data()),
            appId.size(), mac, &length) ||
      length < 16)
    return {};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  // Half of the 32-byte digest, two digits a byte: 0xa7 becomes 'a', then '7'.
  for (unsigned int i = 0; i < 16; ++i) {
    hex.push_back(kHex[mac[i] >> 4]);
    hex.push_back(kHex[mac[i] & 0xf]);
  }
  return hex;
}

std::string DeviceOsVersion() {
  utsname u{};
  if (uname(&u) != 0) return {};
  return std::string(u.sysname) + " " + u.release;
}

std::string DeviceModel(const DeviceFactFiles& files) {
  std::string name;
  for (char c : Trim(ReadSmallFile(files.productName, 256)))
    if (c >= 0x20 && c < 0x7f && name.size() < 64) name.push_back(c);
  // Trimmed again, since dropping characters or stopping at 64 can leave a space at the end.
  name = Trim(std::move(name));
  return name.empty() ? "PC" : name;
}

const char* ConnectionType(engine::NetworkReachability reachability) {
  switch (reachability) {
    case engine::NetworkReachability::ReachableViaLocalAreaNetwork: return "wifi";
    case engine::NetworkReachability::ReachableViaCarrierDataNetwork: return "carrier";
    case engine::NetworkReachability::NotReachable: return "none";
  }
  // Reached only for a value outside the enumerators.
  return "none";
}

void FillDeviceMeta(CrossPromotionActionMeta& meta, std::string_view appId, const DeviceFactFiles& files) {
  meta.udid = DeviceUdid(appId, files);
  meta.platform = kCrossPromotionPlatform;
  meta.os_version = DeviceOsVersion();
  meta.device = DeviceModel(files);
  meta.sdk_version = kCrossPromotionSdkVersion;
}

}  // namespace Quillmoor::TransportLayer
