/*
 * Picks the assets folder and turns asset names into paths below it. The folder comes from a fixed
 * order of candidates, where the environment wins outright and the source tree is the last resort.
 * Every lookup passes IsSafeName before a path is built, and LoadText goes through PathOf to open
 * its file.
 */
#include "engine/services/Resources.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/BuildInfo.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Gives an empty path when the link can't be read; FindAssetsFolder then skips both candidates
// based on the executable.
std::filesystem::path ExecutableFolder() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

// The error_code overload makes a path that can't be examined count as no folder instead of
// throwing.
bool IsFolder(const std::filesystem::path& p) {
  std::error_code ec;
  return !p.empty() && std::filesystem::is_directory(p, ec);
}

}  // namespace

Resources::Resources(std::filesystem::path assetsFolder) : folder_(std::move(assetsFolder)) {}

std::filesystem::path Resources::FindAssetsFolder() {
  return FindAssetsFolder(std::getenv("VORPLE_ASSETS"), ExecutableFolder(), build::kSourceDir);
}

std::filesystem::path Resources::FindAssetsFolder(const char* fromEnvironment, const std::filesystem::path& exeFolder,
                                                  const std::filesystem::path& sourceFolder) {
  if (fromEnvironment && *fromEnvironment) {
    // Asked for by name: use it even when it is wrong, and say so, rather
    // than quietly reading another copy of the assets.
    const std::filesystem::path chosen(fromEnvironment);
    if (!IsFolder(chosen)) Log::Warning("Resources: VORPLE_ASSETS={} is not a folder", chosen.string());
    return chosen;
  }
  // Without the empty check, an unknown executable folder would turn this into plain "assets",
  // looked up in the working directory.
  if (const auto beside = exeFolder / "assets"; !exeFolder.empty() && IsFolder(beside)) return beside;
  // An installed binary: <prefix>/bin/vorple reads <prefix>/share/vorple,
  // wherever the prefix is (a staging DESTDIR included).
  if (const auto installed = exeFolder.parent_path() / build::kInstallDataDir / "vorple";
      !exeFolder.empty() && IsFolder(installed))
    return installed;
  return sourceFolder / "assets";
}

bool Resources::IsSafeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos) return false;
  // Compares whole path components, so "a..b" passes while "a/../b" is refused.
  for (const auto& part : std::filesystem::path(name))
    if (part == "..") return false;
  return true;
}

std::optional<std::filesystem::path> Resources::PathOf(std::string_view relativePath) const {
  if (!IsSafeName(relativePath)) {
    // The name may hold anything; show only its length.
    Log::Error("Resources: refused an asset name of {} characters (absolute, '..' or NUL)", relativePath.size());
    return std::nullopt;
  }
  // Joining with an absolute path would discard folder_, so the check above has to come first.
  return folder_ / std::filesystem::path(relativePath);
}

std::optional<std::string> Resources::LoadText(std::string_view name) const {
  // The bare name must be checked before it is wrapped: "/x" would become "text//x.txt", which
  // PathOf accepts.
  if (!IsSafeName(name)) {
    Log::Error("Resources: refused a text asset name of {} characters (absolute, '..' or NUL)", name.size());
    return std::nullopt;
  }
  const auto path = PathOf("text/" + std::string(name) + ".txt");
  if (!path) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) {
    Log::Warning("Resources: no text asset \"{}\" ({})", name, path->string());
    return std::nullopt;
  }
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace engine
