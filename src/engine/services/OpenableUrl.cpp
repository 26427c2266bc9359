/*
 * Decides whether an address may be opened and returns either the address to open or a reason for
 * refusing it. Cheap checks on the whole text come first, then the store link is rewritten to a
 * web page, and whatever remains must be http or https with a valid host. The host test looks only
 * at the part before the path, query or fragment.
 */
#include "engine/services/OpenableUrl.h"

#include <fmt/format.h>

namespace engine {
namespace {

constexpr std::string_view kStorePrefix = "market://details?id=";
constexpr std::string_view kStoreWebPage = "https://play.google.com/store/apps/details?id=";

bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Only `s` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (Lower(s[i]) != prefix[i]) return false;
  return true;
}

// The characters a shell, a desktop-entry Exec line or a browser's command
// line could make something of, and anything outside printable ASCII.
bool IsRefusedChar(char c) {
  // Plain char may be signed, which would make bytes from 0x80 up negative; as unsigned they fall
  // under the 0x7f test together with DEL.
  const auto u = static_cast<unsigned char>(c);
  return u <= 0x20 || u >= 0x7f || c == '"' || c == '\'' || c == '`' || c == '\\';
}

// host, host:port, [v6]:port; optional userinfo before '@'.
bool IsValidAuthority(std::string_view authority) {
  // Userinfo goes first because it may hold a colon of its own: in "user:pw@host:80" the port
  // split must see only "host:80".
  if (const size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  std::string_view host = authority, port;
  if (!authority.empty() && authority.front() == '[') {
    const size_t close = authority.find(']');
    // A position of 1 means empty brackets, "[]".
    if (close == std::string_view::npos || close == 1) return false;
    for (char c : authority.substr(1, close - 1))
      if (!(IsDigit(c) || (Lower(c) >= 'a' && Lower(c) <= 'f') || c == ':' || c == '.')) return false;
    host = authority.substr(0, close + 1);
    const std::string_view rest = authority.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return false;
      port = rest.substr(1);
    }
  } else {
    // Splits at the first colon, so in "a:1:2" the port is "1:2" and fails the digit test. An IPv6
    // address without brackets, such as "::1", leaves an empty host.
    if (const size_t colon = authority.find(':'); colon != std::string_view::npos) {
      host = authority.substr(0, colon);
      port = authority.substr(colon + 1);
    }
    if (host.empty()) return false;
    for (char c : host)
      if (!(IsAlpha(c) || IsDigit(c) || c == '-' || c == '.' || c == '_')) return false;
    if (host.front() == '-' || host.front() == '.') return false;
  }
  if (port.size() > 5) return false;
  for (char c : port)
    if (!IsDigit(c)) return false;
  return true;
}

// The reason must not be empty, since Accepted() goes by that field alone.
OpenableUrl Refuse(std::string reason) { return {{}, std::move(reason)}; }

}  // namespace

bool IsPackageName(std::string_view name) {
  int parts = 0;
  size_t start = 0;
  // The bound is inclusive so that an empty last part is still seen: "a.b." reaches start 4 with
  // size 4 and is refused. An empty name fails in the same way.
  while (start <= name.size()) {
    size_t end = name.find('.', start);
    if (end == std::string_view::npos) end = name.size();
    const std::string_view part = name.substr(start, end - start);
    if (part.empty() || !IsAlpha(part.front())) return false;
    for (char c : part)
      if (!(IsAlpha(c) || IsDigit(c) || c == '_')) return false;
    ++parts;
    start = end + 1;
  }
  return parts >= 2 && name.size() <= 255;
}

OpenableUrl CheckUrlForOpening(std::string_view url) {
  if (url.empty()) return Refuse("the address is empty");
  if (url.size() > kMaxOpenableUrlLength)
    return Refuse(fmt::format("the address is longer than {} characters", kMaxOpenableUrlLength));
  if (url.front() == '-') return Refuse("the address starts with '-'");
  for (char c : url)
    if (IsRefusedChar(c)) return Refuse("the address holds a space, control, quote, backtick, backslash or non-ASCII character");

  if (StartsWithNoCase(url, kStorePrefix)) {
    const std::string_view package = url.substr(kStorePrefix.size());
    // The name is appended to the web address as it stands, so extra parameters, as in
    // "id=a.b&x=1", are refused along with it.
    if (!IsPackageName(package)) return Refuse("the store link does not name a package");
    return {std::string(kStoreWebPage) + std::string(package), {}};
  }

  size_t rest = 0;
  if (StartsWithNoCase(url, "https://")) rest = 8;
  else if (StartsWithNoCase(url, "http://")) rest = 7;
  else {
    const size_t colon = url.find(':');
    std::string_view scheme = colon == std::string_view::npos ? std::string_view() : url.substr(0, colon);
    // The scheme is quoted in the message only when it is short and made of scheme characters.
    bool plain = !scheme.empty() && scheme.size() <= 32;
    for (char c : scheme) plain = plain && (IsAlpha(c) || IsDigit(c) || c == '+' || c == '-' || c == '.');
    return Refuse(plain ? fmt::format("the scheme \"{}\" is not http or https", scheme)
                        : std::string("the address has no http or https scheme"));
  }
  const std::string_view afterScheme = url.substr(rest);
  // Stops at '?' and '#' too, so an '@' in a query is not taken for the end of userinfo. With none
  // of the three, the whole remainder is the authority.
  const size_t end = afterScheme.find_first_of("/?#");
  if (!IsValidAuthority(afterScheme.substr(0, end))) return Refuse("the address has no valid host");
  return {std::string(url), {}};
}

}  // namespace engine
