#pragma once
// What the share adapter hands a picture and a text to: the three calls of
// a platform share plug-in, with their argument lists, and whether one is
// there at all. The image is a PNG as Base64 text ("" for none); the
// activity is the window that shares, opaque to the adapter. Nothing comes
// back: a missing target app is the plug-in's concern.
#include <string_view>

namespace packages::sdk {

// The sharing window, as the plug-in knows it; the adapter only passes it on.
struct ShareActivity {
  const void* handle = nullptr;
};

class SharePlugin {
 public:
  virtual ~SharePlugin() = default;

  virtual bool IsAvailable() const = 0;
  // Through the system chooser, `targetPackage` offered first.
  virtual void ShareWithChooser(ShareActivity activity, std::string_view image, std::string_view message,
                                std::string_view chooseText, std::string_view targetPackage) = 0;
  // Straight to one app's activity.
  virtual void ShareWithoutChooser(ShareActivity activity, std::string_view image, std::string_view message,
                                   std::string_view chooseText, std::string_view targetPackage,
                                   std::string_view targetActivity) = 0;
  // The system share sheet, no target.
  virtual void NativeShare(ShareActivity activity, std::string_view image, std::string_view message,
                           std::string_view chooseText) = 0;
};

}  // namespace packages::sdk
