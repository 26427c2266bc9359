#pragma once
// Where save data lives. The folder follows the XDG base-directory rules
// ($XDG_DATA_HOME, else ~/.local/share) with the program's own folder under
// it; a command-line override replaces the whole path. Save data is private
// to the user: a folder made here is 0700.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// $XDG_DATA_HOME/<appFolder> (a relative XDG_DATA_HOME is ignored, as the
// XDG rules say), else $HOME/.local/share/<appFolder>, else the passwd home.
// Empty when no home can be found.
std::optional<std::filesystem::path> DefaultDataFolder(std::string_view appFolder);

// Makes the folder (and missing parents) if needed and checks that files can
// be made in it. On failure returns false and a message that names the folder
// and the reason.
bool PrepareDataFolder(const std::filesystem::path& folder, std::string& error);

}  // namespace engine
