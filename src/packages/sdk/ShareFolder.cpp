/*
 * Saves a share to a folder as a text file of four fields, with a PNG of the same base name beside
 * it when a usable picture came along. The three share calls differ only in which fields they
 * fill, and all end in Save. Save checks the picture, claims unused file names, and only then
 * writes. Success or failure, the result is logged, stored as the last one and raised through
 * OnShared, which is how callers of the three share calls learn of it.
 */
#include "packages/sdk/ShareFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/UtcDateText.h"
#include "engine/services/Base64.h"
#include "engine/services/Png.h"

namespace packages::sdk {

namespace {

constexpr int kMaxSameSecond = 1000;
// A shared picture is a screen at most: far under these.
constexpr size_t kMaxImageText = 48u << 20;
// Applied to the decoded bytes: 64u << 20 is 67,108,864. It bounds the memory a small file can ask
// for by unpacking to a huge image.
constexpr size_t kMaxDecodedPixels = 64u << 20;

// One line per field, whatever the text holds.
std::string OneLine(std::string_view text) {
  // The backslash is doubled so the result stays unambiguous: a real line break becomes \n, while
  // a typed backslash and n become \\n.
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else out += c;
  }
  return out;
}

// The PNG bytes of a Base64 picture, or empty (with the reason) when it is
// not one.
std::vector<uint8_t> PictureBytes(std::string_view image, std::string& why) {
  std::vector<uint8_t> png;
  // Checked before decoding, so an oversized text costs no allocation.
  if (image.size() > kMaxImageText) {
    why = "the picture is too large";
    return png;
  }
  if (!engine::Base64Decode(image, png)) {
    why = "the picture is not Base64";
    return png;
  }
  engine::png::DecodeLimits limits;
  limits.maxDecodedBytes = kMaxDecodedPixels;
  // The decoded image is thrown away; decoding only proves the bytes are a PNG within the limit.
  // The original bytes are what gets saved.
  if (!engine::png::Decode(png, limits, &why)) png.clear();
  return png;
}


// Creates `path` only if nothing is there yet; -1 when it exists or fails.
int CreateNew(const std::filesystem::path& path) {
  // O_EXCL makes the test and the creation one step, so two processes cannot both claim a name. It
  // also refuses a symbolic link at the path, even one that points nowhere.
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
}

bool WriteAll(int fd, const void* data, size_t size) {
  const auto* p = static_cast<const char*>(data);
  while (size > 0) {
    // A write may take only part of the data: if 4 of 10 bytes go out, the next round sends the
    // other 6. A call interrupted by a signal is repeated.
    const ssize_t n = ::write(fd, p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

void ShareFolder::ShareWithChooser(ShareActivity, std::string_view image, std::string_view message,
                                   std::string_view chooseText, std::string_view targetPackage) {
  Save(image, message, chooseText, targetPackage, "");
}

void ShareFolder::ShareWithoutChooser(ShareActivity, std::string_view image, std::string_view message,
                                      std::string_view chooseText, std::string_view targetPackage,
                                      std::string_view targetActivity) {
  Save(image, message, chooseText, targetPackage, targetActivity);
}

void ShareFolder::NativeShare(ShareActivity, std::string_view image, std::string_view message,
                              std::string_view chooseText) {
  // No target is known here, so the target and activity lines stay in the file with nothing after
  // the colon.
  Save(image, message, chooseText, "", "");
}

ShareResult ShareFolder::Save(std::string_view image, std::string_view message, std::string_view chooseText,
                              std::string_view target, std::string_view activity) {
  ShareResult result;
  // Every return below goes through this, so listeners hear of each share exactly once.
  const auto finish = [&]() -> ShareResult {
    if (result.saved) engine::Log::Info("Share: Saved to {}", result.path);
    else engine::Log::Error("Share: could not save the picture: {}", result.error);
    last_ = result;
    OnShared.Invoke(result);
    return result;
  };
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec) {
    result.error = fmt::format("{}: {}", folder_.string(), ec.message());
    return finish();
  }
  std::vector<uint8_t> png;
  if (!image.empty()) {
    std::string why;
    png = PictureBytes(image, why);
    // A bad picture does not fail the share; the text is still saved alone.
    if (png.empty()) engine::Log::Warning("Share: the picture was left out: {}", why);
  }
  const bool withPicture = !png.empty();
  const std::string stamp = engine::FormatUtcFileStamp(engine::CurrentUtc());
  // Claim both names, or neither: the .txt first, since every share has one.
  std::filesystem::path txtPath, pngPath;
  int txt = -1, pictureFd = -1;
  // The stamp is fixed before the loop, so shares in the same second get the plain name first,
  // then the endings -1, -2 and so on up to -999.
  for (int n = 0; n < kMaxSameSecond && txt < 0; ++n) {
    const std::string base = n == 0 ? "vorple-" + stamp : fmt::format("vorple-{}-{}", stamp, n);
    txtPath = folder_ / (base + ".txt");
    pngPath = folder_ / (base + ".png");
    // Checked for a share without a picture too, or its text would seem to belong to an older PNG.
    // The link test catches a dangling link, which exists() reports as absent.
    if (std::filesystem::exists(pngPath, ec) || std::filesystem::is_symlink(pngPath, ec)) continue;
    txt = CreateNew(txtPath);
    if (txt < 0) {
      if (errno == EEXIST) continue;
      result.error = fmt::format("{}: {}", txtPath.string(), std::strerror(errno));
      return finish();
    }
    if (withPicture) {
      pictureFd = CreateNew(pngPath);
      if (pictureFd < 0) {
        // Kept at once, because the close and the removal that follow may overwrite errno.
        const int err = errno;
        ::close(txt);
        // Gives the text name back and lets the loop go on, so a PNG that appeared since the check
        // above just moves both files to the next number.
        txt = -1;
        std::filesystem::remove(txtPath, ec);
        if (err == EEXIST) continue;
        result.error = fmt::format("{}: {}", pngPath.string(), std::strerror(err));
        return finish();
      }
    }
  }
  if (txt < 0) {
    result.error = "no free name in " + folder_.string();
    return finish();
  }
  const std::string text = fmt::format("choose: {}\nmessage: {}\ntarget: {}\nactivity: {}\n", OneLine(chooseText),
                                       OneLine(message), OneLine(target), OneLine(activity));
  bool ok = WriteAll(txt, text.data(), text.size());
  // The close stands first so that it runs even after a failed write. Its result counts because
  // some file systems report a write error only then.
  ok = (::close(txt) == 0) && ok;
  if (withPicture) {
    ok = WriteAll(pictureFd, png.data(), png.size()) && ok;
    ok = (::close(pictureFd) == 0) && ok;
  }
  if (!ok) {
    result.error = fmt::format("{}: {}", (withPicture ? pngPath : txtPath).string(), std::strerror(errno));
    return finish();
  }
  result.saved = true;
  // Names the picture when there is one; its text file differs only in the extension.
  result.path = (withPicture ? pngPath : txtPath).string();
  return finish();
}

}  // namespace packages::sdk
