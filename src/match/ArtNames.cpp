/*
 * Builds numbered picture names from a fixed prefix and the number: look 3 gives head_3.
 */
#include "match/ArtNames.h"

#include <fmt/format.h>

namespace vorple::art {

std::string HeadName(int look) { return fmt::format("head_{}", look); }
std::string TailName(int look) { return fmt::format("tail_{}", look); }
std::string PelletName(int colour) { return fmt::format("pellet_{}", colour); }

}  // namespace vorple::art
