#pragma once
// Which addresses may be handed to the system's URL opener. The opener
// (xdg-open and the handlers behind it) has had shell-injection holes of its
// own, so running it without a shell is not enough: only plain web
// addresses pass, and a store link is turned into the store's web page.
//
// Accepted: http:// or https:// with a host, at most 2,048 characters, ASCII
// with no spaces, controls, quotes, backticks or backslashes, not starting
// with '-'. "market://details?id=PKG" (PKG a package name such as
// io.vorple.game) becomes https://play.google.com/store/apps/details?id=PKG.
// Everything else is refused.
#include <string>
#include <string_view>

namespace engine {

struct OpenableUrl {
  std::string url;      // what to open (after mapping); empty when refused
  std::string refusal;  // why it was refused; empty when accepted
  bool Accepted() const { return refusal.empty(); }
};

OpenableUrl CheckUrlForOpening(std::string_view url);

// An Android-style package name: two or more dot-separated parts, each a
// letter followed by letters, digits or underscores.
bool IsPackageName(std::string_view name);

inline constexpr size_t kMaxOpenableUrlLength = 2048;

}  // namespace engine
