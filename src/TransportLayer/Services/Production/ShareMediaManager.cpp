/*
 * Turns a share request into one plug-in call. The shares for a given app first map their share
 * type to a package and perhaps an activity, then meet in Share, which checks the plug-in, encodes
 * the picture and picks the call with or without a chooser. NativeShare skips the mapping and
 * names no target app. A picture that is missing or fails to encode does not stop the share; the
 * text still goes out.
 */
#include "TransportLayer/Services/Production/ShareMediaManager.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/services/Base64.h"
#include "engine/services/Png.h"

namespace Quillmoor::TransportLayer::Production {

namespace {

constexpr const char* kInstagram = "com.instagram.android";
constexpr const char* kTwitter = "com.twitter.android";
constexpr const char* kFacebook = "com.facebook.katana";

// The picture as the plug-in takes it; "" for none, or one that cannot be encoded.
std::string ImageArgument(const ShareImage& texture) {
  // The null test must come first, because the second test dereferences the pointer.
  if (!texture || texture->Empty()) return {};
  std::vector<uint8_t> png;
  std::string why;
  if (!engine::png::Encode(*texture, png, &why)) {
    engine::Log::Warning("ShareMediaManager: the picture could not be encoded ({}); shared without it", why);
    return {};
  }
  // PNG bytes can include zeros and other non-text values, so they are handed to the plug-in as
  // Base64 text.
  return engine::Base64Encode(png);
}

}  // namespace

// FEED yields an activity and so a share without the chooser; CHOOSER, like a value with no case,
// falls to default, whose null activity sends Share to the chooser.
ShareTarget InstagramTarget(InstagramShareType type) {
  switch (type) {
    case InstagramShareType::FEED: return {kInstagram, "com.instagram.share.handleractivity.ShareHandlerActivity"};
    case InstagramShareType::STORY: return {kInstagram, "com.instagram.share.handleractivity.StoryShareHandlerActivity"};
    default: return {kInstagram, nullptr};
  }
}

ShareTarget TwitterTarget(TwitterShareType type) {
  switch (type) {
    case TwitterShareType::TWEET: return {kTwitter, "com.twitter.composer.ComposerActivity"};
    case TwitterShareType::DM: return {kTwitter, "com.twitter.app.dm.DMActivity"};
    default: return {kTwitter, nullptr};
  }
}

ShareTarget FacebookTarget(FacebookShareType type) {
  switch (type) {
    case FacebookShareType::POST: return {kFacebook, "com.facebook.composer.shareintent.ImplicitShareIntentHandlerDefaultAlias"};
    case FacebookShareType::STORY:
      return {kFacebook, "com.facebook.inspiration.shortcut.InspirationCameraExternalShareActivityTestA"};
    default: return {kFacebook, nullptr};
  }
}

void ShareMediaManager::Share(std::string_view chooseText, std::string_view message, const ShareImage& texture,
                              ShareTarget target) {
  // Tested before encoding, so an unavailable plug-in costs no PNG work and a null plugin_ is not
  // dereferenced below.
  if (!Available()) return;
  const std::string image = ImageArgument(texture);
  if (!target.activity) plugin_->ShareWithChooser(activity_, image, message, chooseText, target.package);
  else plugin_->ShareWithoutChooser(activity_, image, message, chooseText, target.package, target.activity);
}

void ShareMediaManager::ShareOnInstagram(std::string_view chooseText, std::string_view message,
                                         const ShareImage& texture, InstagramShareType type) {
  Share(chooseText, message, texture, InstagramTarget(type));
}

void ShareMediaManager::ShareOnTwitter(std::string_view chooseText, std::string_view message, const ShareImage& texture,
                                       TwitterShareType type) {
  Share(chooseText, message, texture, TwitterTarget(type));
}

void ShareMediaManager::ShareOnFacebook(std::string_view chooseText, std::string_view message,
                                        const ShareImage& texture, FacebookShareType type) {
  Share(chooseText, message, texture, FacebookTarget(type));
}

void ShareMediaManager::NativeShare(std::string_view chooseText, std::string_view message, const ShareImage& texture) {
  if (!Available()) return;
  // The plug-in takes picture, message, choose text, while this method receives the choose text
  // first; keep the order when editing, as the arguments are all text.
  plugin_->NativeShare(activity_, ImageArgument(texture), message, chooseText);
}

}  // namespace Quillmoor::TransportLayer::Production
