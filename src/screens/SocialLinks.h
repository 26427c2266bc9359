#pragma once
// The store and social-page addresses of the build, from
// assets/scene/social.json: the store's app-details address (the package
// identifier is appended), and for each of the four networks the maker's web
// page and the address that opens the network's own app. Web pages must be
// addresses the system opener accepts; app addresses may be deep links the
// desktop refuses, which then fall back to the web page.
#include <string>
#include <string_view>

#include "engine/services/JsonDataFile.h"

namespace vorple {

struct SocialLinks {
  std::string storeDetailsURL = "https://play.google.com/store/apps/details?id=";
  std::string facebookPageURL, twitterPageURL, youtubePageURL, instagramPageURL;
  std::string facebookAppURL, twitterAppURL, youtubeAppURL, instagramAppURL;
};

using SocialLinksLoadResult = engine::DataFileResult<SocialLinks>;

// `packageId` completes the store address, which must then be openable too.
SocialLinksLoadResult ParseSocialLinks(std::string_view text, std::string_view source, std::string_view packageId);
SocialLinksLoadResult LoadSocialLinksFile(const std::string& path, std::string_view packageId);

}  // namespace vorple
