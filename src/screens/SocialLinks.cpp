/*
 * Turns JSON text into the store and social addresses, checking them in order and giving up at the
 * first field that fails. The file loader just fetches the text and hands it to the parser, so
 * both entry points apply the same checks. The addresses gather in a local value that reaches the
 * result once the whole set has passed; otherwise the result carries an error instead.
 */
#include "screens/SocialLinks.h"

#include "engine/services/OpenableUrl.h"

namespace vorple {

namespace {

constexpr size_t kMaxAddress = engine::kMaxOpenableUrlLength;

bool Address(engine::JsonFieldReader& r, const nlohmann::json& root, std::string_view key, std::string& out) {
  if (!r.Text(root, "", key, out)) return false;
  if (out.empty() || out.size() > kMaxAddress) return r.Fail(key, "must be an address of 1 to 2048 characters");
  return true;
}

bool WebAddress(engine::JsonFieldReader& r, const std::string& value, std::string_view key) {
  const engine::OpenableUrl check = engine::CheckUrlForOpening(value);
  return check.Accepted() || r.Fail(key, "cannot be opened: " + check.refusal);
}

}  // namespace

SocialLinksLoadResult ParseSocialLinks(std::string_view text, std::string_view source, std::string_view packageId) {
  SocialLinksLoadResult result;
  const std::optional<nlohmann::json> parsed = engine::ParseDataObject(text, source, result.error);
  if (!parsed) return result;
  const nlohmann::json& root = *parsed;
  engine::JsonFieldReader r(source);
  SocialLinks s;
  // The check runs on the prefix joined to the package identifier, since the joined form is what
  // gets opened, but the bare prefix is what is stored.
  bool ok = Address(r, root, "storeDetailsURL", s.storeDetailsURL) &&
            WebAddress(r, s.storeDetailsURL + std::string(packageId), "storeDetailsURL");
  const struct {
    const char* page;
    std::string* pageOut;
    const char* app;
    std::string* appOut;
  } networks[] = {
      {"facebookPageURL", &s.facebookPageURL, "facebookAppURL", &s.facebookAppURL},
      {"twitterPageURL", &s.twitterPageURL, "twitterAppURL", &s.twitterAppURL},
      {"youtubePageURL", &s.youtubePageURL, "youtubeAppURL", &s.youtubeAppURL},
      {"instagramPageURL", &s.instagramPageURL, "instagramAppURL", &s.instagramAppURL},
  };
  // Once ok is false, && skips the remaining reads, so the first failure in table order is the one
  // reported. App addresses get the length check alone.
  for (const auto& n : networks)
    ok = ok && Address(r, root, n.page, *n.pageOut) && WebAddress(r, *n.pageOut, n.page) &&
         Address(r, root, n.app, *n.appOut);
  if (!ok) {
    result.error = r.Error();
    return result;
  }
  result.settings = std::move(s);
  return result;
}

SocialLinksLoadResult LoadSocialLinksFile(const std::string& path, std::string_view packageId) {
  SocialLinksLoadResult result;
  const std::optional<std::string> text = engine::ReadDataFile(path, result.error);
  return text ? ParseSocialLinks(*text, path, packageId) : result;
}

}  // namespace vorple
