#pragma once
// The refusal rules every command-line option shares: a number option takes
// a whole number inside a stated range and nothing else, a path option takes
// a non-empty path, a choice option one of its words. A value that breaks
// them stops the parse with one plain line ("--frames: expected a whole
// number from 1 to 2147483647, got 0"),
// after which the caller prints the usage and exits with 2.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorple::app {

// `text` as a whole number in [lo, hi]: decimal digits with an optional
// leading '-', nothing else (no spaces, signs on unsigned ranges, fractions
// or exponents). Returns nothing when it is not one or lies outside.
std::optional<int64_t> ParseWholeNumber(std::string_view text, int64_t lo, int64_t hi);
std::optional<uint64_t> ParseWholeNumber(std::string_view text, uint64_t lo, uint64_t hi);

// "--name: expected a whole number from lo to hi, got <text>".
std::string WholeNumberRefusal(std::string_view name, std::string_view lo, std::string_view hi, std::string_view text);

// An option holding a whole number from lo to hi.
CLI::Option* AddWholeNumber(CLI::App& cli, const std::string& name, int64_t& out, int64_t lo, int64_t hi,
                            const std::string& help);
CLI::Option* AddWholeNumber(CLI::App& cli, const std::string& name, uint64_t& out, uint64_t lo, uint64_t hi,
                            const std::string& help);
// An option holding one of `choices` ("--name: expected one of a, b, c, got x").
CLI::Option* AddChoice(CLI::App& cli, const std::string& name, std::string& out, std::vector<std::string> choices,
                       const std::string& help);
// An option holding a path that must not be empty.
CLI::Option* AddPath(CLI::App& cli, const std::string& name, std::string& out, const std::string& help);

// Makes a parse error print its line and then the usage.
void PrintUsageOnError(CLI::App& cli);

}  // namespace vorple::app
