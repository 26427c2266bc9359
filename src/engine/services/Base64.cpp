/*
 * Converts bytes to padded Base64 and back. The encoder packs three bytes into 24 bits and emits
 * four sextets; the decoder looks characters up in a table built at compile time and gathers
 * sextets until a group is full.
 */
#include "engine/services/Base64.h"

#include <array>

namespace engine {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Negative, so these marks cannot be confused with sextet values 0 to 63.
constexpr std::int8_t kPad = -2;
constexpr std::int8_t kSpace = -3;
constexpr std::int8_t kBad = -1;

constexpr std::array<std::int8_t, 256> MakeTable() {
  std::array<std::int8_t, 256> t{};
  for (auto& v : t) v = kBad;
  for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  t['='] = kPad;
  for (char c : {' ', '\t', '\n', '\r', '\v', '\f'}) t[static_cast<unsigned char>(c)] = kSpace;
  return t;
}
constexpr std::array<std::int8_t, 256> kTable = MakeTable();

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
  std::string out;
  // Rounds up to whole groups: 5 bytes give (5 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t n = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += kAlphabet[n & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    // The missing bytes count as zero bits. The single byte 4D gives sextets 19 and 16, so the
    // output is "TQ==".
    std::uint32_t n = std::uint32_t{bytes[i]} << 16;
    if (rest == 2) n |= std::uint32_t{bytes[i + 1]} << 8;
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::string Base64Encode(std::string_view bytes) {
  return Base64Encode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// Appends to `out`, and on failure cuts it back to its length on entry, so earlier content
// survives. Empty text succeeds and adds nothing.
bool Base64Decode(std::string_view text, std::vector<std::uint8_t>& out) {
  const std::size_t start = out.size();
  out.reserve(start + text.size() / 4 * 3);
  std::uint32_t group = 0;
  int filled = 0;  // sextets in `group`
  int pads = 0;    // '=' seen; nothing but whitespace and '=' may follow one
  for (const char c : text) {
    // The cast keeps bytes above 127 from becoming negative indexes.
    const std::int8_t v = kTable[static_cast<unsigned char>(c)];
    if (v == kSpace) continue;
    if (v == kBad || (pads > 0 && v != kPad)) {
      out.resize(start);
      return false;
    }
    if (v == kPad) {
      // Padding stands only for the last one or two sextets of a group.
      if (++pads > 2 || filled + pads > 4 || filled < 2) {
        out.resize(start);
        return false;
      }
      if (filled + pads == 4) {
        // Two sextets hold 12 bits, so the shift is 4: "TQ==" leaves 4D0 in hex, which gives 4D.
        // Three hold 18 bits, so the shifts are 10 and 2.
        out.push_back(static_cast<std::uint8_t>(group >> (6 * filled - 8)));
        if (filled == 3) out.push_back(static_cast<std::uint8_t>(group >> 2));
        filled = 4;  // the group is closed; only whitespace may follow
      }
      continue;
    }
    group = (group << 6) | static_cast<std::uint32_t>(v);
    if (++filled == 4) {
      out.push_back(static_cast<std::uint8_t>(group >> 16));
      out.push_back(static_cast<std::uint8_t>(group >> 8));
      out.push_back(static_cast<std::uint8_t>(group));
      group = 0;
      filled = 0;
    }
  }
  // A group cut short, or padding that does not close one, is not Base64.
  const bool whole = pads == 0 ? filled == 0 : filled == 4;
  if (!whole) out.resize(start);
  return whole;
}

}  // namespace engine
