/*
 * Builds command-line options that refuse bad values with a uniform one-line message. Each Add
 * function registers a callback with CLI11; during the parse the callback checks the raw text and
 * either stores the result in the caller's variable or throws a ValidationError, which ends the
 * parse. Both integer widths share one template for parsing and one for registering.
 */
#include "app/CommandLineRules.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <charconv>

namespace vorple::app {
namespace {

template <class T>
std::optional<T> ParseIn(std::string_view text, T lo, T hi) {
  // from_chars takes a leading '-' for signed types only and refuses '+',
  // spaces and an empty text; what it leaves unread makes the text bad.
  T value{};
  // Three ways to fail: "12a" stops before the end, a number too big for T sets ec, and 0 in a
  // range from 1 falls below lo.
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < lo || value > hi) return std::nullopt;
  return value;
}

template <class T>
CLI::Option* AddNumber(CLI::App& cli, const std::string& name, T& out, T lo, T hi, const std::string& help) {
  // The option is taken as a string so that ParseIn, not CLI11's own number conversion, decides
  // what is valid. `out` is held by reference and must outlive the parse; the name and limits are
  // copied.
  auto* option = cli.add_option_function<std::string>(
      name,
      [&out, name, lo, hi](const std::string& text) {
        const std::optional<T> value = ParseIn(text, lo, hi);
        if (!value) throw CLI::ValidationError(WholeNumberRefusal(name, fmt::to_string(lo), fmt::to_string(hi), text));
        // Reached only with a good value, so a refusal leaves `out` as it was.
        out = *value;
      },
      help);
  return option->type_name("N");
}

}  // namespace

std::optional<int64_t> ParseWholeNumber(std::string_view text, int64_t lo, int64_t hi) { return ParseIn(text, lo, hi); }
// The unsigned twin is needed for limits up to UINT64_MAX, which int64_t cannot hold.
std::optional<uint64_t> ParseWholeNumber(std::string_view text, uint64_t lo, uint64_t hi) {
  return ParseIn(text, lo, hi);
}

std::string WholeNumberRefusal(std::string_view name, std::string_view lo, std::string_view hi, std::string_view text) {
  return fmt::format("{}: expected a whole number from {} to {}, got {}", name, lo, hi,
                     text.empty() ? std::string_view("nothing") : text);
}

CLI::Option* AddWholeNumber(CLI::App& cli, const std::string& name, int64_t& out, int64_t lo, int64_t hi,
                            const std::string& help) {
  return AddNumber(cli, name, out, lo, hi, help);
}

CLI::Option* AddWholeNumber(CLI::App& cli, const std::string& name, uint64_t& out, uint64_t lo, uint64_t hi,
                            const std::string& help) {
  return AddNumber(cli, name, out, lo, hi, help);
}

CLI::Option* AddChoice(CLI::App& cli, const std::string& name, std::string& out, std::vector<std::string> choices,
                       const std::string& help) {
  // This joined form, such as watch|skip|fail, is the value placeholder in the help text.
  const std::string words = fmt::format("{}", fmt::join(choices, "|"));
  auto* option = cli.add_option_function<std::string>(
      name,
      [&out, name, choices](const std::string& text) {
        // The match is exact, so "Watch" is refused where "watch" is a choice.
        for (const std::string& c : choices)
          if (text == c) {
            out = text;
            return;
          }
        throw CLI::ValidationError(fmt::format("{}: expected one of {}, got {}", name, fmt::join(choices, ", "),
                                               text.empty() ? std::string("nothing") : text));
      },
      help);
  return option->type_name(words);
}

CLI::Option* AddPath(CLI::App& cli, const std::string& name, std::string& out, const std::string& help) {
  auto* option = cli.add_option_function<std::string>(
      name,
      [&out, name](const std::string& text) {
        // Only emptiness is tested here; whether the path exists is left open.
        if (text.empty()) throw CLI::ValidationError(fmt::format("{}: expected a path, got nothing", name));
        out = text;
      },
      help);
  return option->type_name("PATH");
}

void PrintUsageOnError(CLI::App& cli) {
  cli.failure_message([](const CLI::App* app, const CLI::Error& e) {
    // The help text is built when an error is printed, so it lists options added after this call
    // too.
    return fmt::format("{}\n\n{}", e.what(), app->help());
  });
}

}  // namespace vorple::app
