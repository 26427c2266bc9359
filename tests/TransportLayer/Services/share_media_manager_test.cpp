// Sharing through the plug-in: which call each operation and type makes,
// with which arguments; a picture as Base64 PNG or "" for none; nothing at
// all without a plug-in.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TransportLayer/Services/Production/ShareMediaManager.h"
#include "engine/render/Image.h"
#include "engine/services/Base64.h"
#include "engine/services/Png.h"
#include "packages/sdk/SharePlugin.h"

namespace {

namespace tl = Quillmoor::TransportLayer;
using packages::sdk::ShareActivity;

// A plug-in that keeps each call: its method and its arguments in order.
class RecordingPlugin final : public packages::sdk::SharePlugin {
 public:
  // The activity is kept only as an address to compare. The arguments are copied into strings,
  // because the views passed in need not outlive the call.
  struct Call {
    std::string method;
    const void* activity;
    std::vector<std::string> args;  // the arguments after the activity
  };
  // Stands for a plug-in that exists but cannot be used, which the manager must treat like having
  // none.
  bool available = true;
  std::vector<Call> calls;

  bool IsAvailable() const override { return available; }
  // Records four arguments: image, message, chooser title and package. The order is that of the
  // plug-in's parameters, which the expectations below rely on.
  void ShareWithChooser(ShareActivity a, std::string_view image, std::string_view message, std::string_view choose,
                        std::string_view package) override {
    calls.push_back({"ShareWithChooser", a.handle, {S(image), S(message), S(choose), S(package)}});
  }
  // Adds the target activity as a fifth argument, which is how a chosen destination such as a feed
  // or a story differs from the chooser.
  void ShareWithoutChooser(ShareActivity a, std::string_view image, std::string_view message,
                           std::string_view choose, std::string_view package, std::string_view activity) override {
    calls.push_back({"ShareWithoutChooser", a.handle, {S(image), S(message), S(choose), S(package), S(activity)}});
  }
  // Records three arguments only, as this call names no package.
  void NativeShare(ShareActivity a, std::string_view image, std::string_view message, std::string_view choose) override {
    calls.push_back({"NativeShare", a.handle, {S(image), S(message), S(choose)}});
  }

 private:
  static std::string S(std::string_view s) { return std::string(s); }
};

// Walks through the three share types of each network. CHOOSER names just the package and lets the
// player pick, while the other types also name the activity to open. The activity names are
// matched exactly, so a change to one in the manager must be made here too.
TEST(ShareMediaManager, EachOperationAndTypeGoesToItsMethodPackageAndActivity) {
  using I = tl::InstagramShareType;
  using T = tl::TwitterShareType;
  using F = tl::FacebookShareType;
  // Each `share` takes the interface, so the generic lambdas call the manager the way game code
  // holding an IShareMediaManager would.
  struct Case {
    std::function<void(tl::IShareMediaManager&)> share;
    const char* method;
    const char* package;
    const char* activity;  // nullptr: the chooser, five arguments
  } cases[] = {
      {[](auto& m) { m.ShareOnInstagram("c", "m", {}, I::CHOOSER); }, "ShareWithChooser", "com.instagram.android", nullptr},
      {[](auto& m) { m.ShareOnInstagram("c", "m", {}, I::FEED); }, "ShareWithoutChooser", "com.instagram.android",
       "com.instagram.share.handleractivity.ShareHandlerActivity"},
      {[](auto& m) { m.ShareOnInstagram("c", "m", {}, I::STORY); }, "ShareWithoutChooser", "com.instagram.android",
       "com.instagram.share.handleractivity.StoryShareHandlerActivity"},
      {[](auto& m) { m.ShareOnTwitter("c", "m", {}, T::CHOOSER); }, "ShareWithChooser", "com.twitter.android", nullptr},
      {[](auto& m) { m.ShareOnTwitter("c", "m", {}, T::TWEET); }, "ShareWithoutChooser", "com.twitter.android",
       "com.twitter.composer.ComposerActivity"},
      {[](auto& m) { m.ShareOnTwitter("c", "m", {}, T::DM); }, "ShareWithoutChooser", "com.twitter.android",
       "com.twitter.app.dm.DMActivity"},
      {[](auto& m) { m.ShareOnFacebook("c", "m", {}, F::CHOOSER); }, "ShareWithChooser", "com.facebook.katana", nullptr},
      {[](auto& m) { m.ShareOnFacebook("c", "m", {}, F::POST); }, "ShareWithoutChooser", "com.facebook.katana",
       "com.facebook.composer.shareintent.ImplicitShareIntentHandlerDefaultAlias"},
      {[](auto& m) { m.ShareOnFacebook("c", "m", {}, F::STORY); }, "ShareWithoutChooser", "com.facebook.katana",
       "com.facebook.inspiration.shortcut.InspirationCameraExternalShareActivityTestA"},
  };
  // Only its address is used, as a recognisable activity handle; the number is not read.
  int window = 0;
  for (const Case& c : cases) {
    // A new plug-in for each row, so exactly one call is expected and nothing carries over from
    // the row before.
    RecordingPlugin plugin;
    tl::Production::ShareMediaManager manager(&plugin, ShareActivity{&window});
    c.share(manager);
    ASSERT_EQ(plugin.calls.size(), 1u) << c.method << " " << c.package;
    const auto& call = plugin.calls[0];
    EXPECT_EQ(call.method, c.method);
    EXPECT_EQ(call.activity, &window);
    // The caller gives the title "c" first and the message "m" second, but the plug-in takes the
    // message first. An Instagram CHOOSER row therefore expects "", "m", "c" and the package; FEED
    // adds its activity as the fifth.
    std::vector<std::string> want{"", "m", "c", c.package};  // no texture: an empty image, never a missing one
    if (c.activity) want.push_back(c.activity);
    EXPECT_EQ(call.args, want) << c.method << " " << c.package;
  }
}

// Sends a small picture through NativeShare and decodes what the plug-in received. No activity is
// passed to the manager here, so that argument can be left out.
TEST(ShareMediaManager, APictureTravelsAsBase64PngAndNativeShareHasNoTarget) {
  RecordingPlugin plugin;
  tl::Production::ShareMediaManager manager(&plugin);
  // Width and height differ, and so do the colour channels, so swapped sides or swapped channels
  // would show in the decoded picture.
  auto picture = std::make_shared<engine::Image>(3, 2, engine::Pixel{10, 200, 30, 255});
  manager.NativeShare("Share...", "Join us", picture);
  ASSERT_EQ(plugin.calls.size(), 1u);
  EXPECT_EQ(plugin.calls[0].method, "NativeShare");
  // Checked before indexing, and also the proof that neither a package nor an activity is sent.
  ASSERT_EQ(plugin.calls[0].args.size(), 3u);
  EXPECT_EQ(plugin.calls[0].args[1], "Join us");
  EXPECT_EQ(plugin.calls[0].args[2], "Share...");
  std::vector<uint8_t> png;
  // Undoes the two encodings in reverse order, Base64 first and then PNG. PNG is lossless, so the
  // green value 200 must come back exactly.
  ASSERT_TRUE(engine::Base64Decode(plugin.calls[0].args[0], png));
  const auto back = engine::png::Decode(png);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Width(), 3);
  EXPECT_EQ(back->At(1, 1).g, 200);
}

// There are two ways to have no plug-in: a null pointer, which must not be dereferenced, and a
// plug-in that reports itself unavailable. All four operations must return quietly in both cases,
// with or without a picture.
TEST(ShareMediaManager, WithNoPluginAvailableNothingHappens) {
  RecordingPlugin unavailable;
  unavailable.available = false;
  tl::Production::ShareMediaManager none(nullptr), off(&unavailable);
  auto picture = std::make_shared<engine::Image>(2, 2);
  for (tl::IShareMediaManager* m : {static_cast<tl::IShareMediaManager*>(&none), static_cast<tl::IShareMediaManager*>(&off)}) {
    m->ShareOnInstagram("c", "m", picture, tl::InstagramShareType::FEED);
    m->ShareOnTwitter("c", "m", picture, tl::TwitterShareType::CHOOSER);
    m->ShareOnFacebook("c", "m", {}, tl::FacebookShareType::POST);
    m->NativeShare("c", "m", picture);
  }
  // Only the second manager has a recorder to look at; for the null one, the check is that the
  // calls above returned.
  EXPECT_TRUE(unavailable.calls.empty());
}

}  // namespace
