// The cipher of the remote values: the known vectors, the argument and
// wrong-key refusals, and a live cross-check against the openssl command
// line on random texts both ways.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "TransportLayer/RemoteSettings/QuillmoorSecurity.h"
#include "support/RunBinary.h"
#include "support/ScratchDir.h"

namespace Quillmoor::Security {
namespace {

// Its 32 characters serve byte for byte as the 256-bit key, with no derivation step, so its length
// matters.
constexpr const char* kPassphrase = "Qw7rTb2LmXe9HsKd4NfVz1GpYc8JuA6o";

TEST(QuillmoorSecurity, KnownVectors) {
  // Encryption takes in nothing random, so fixed results can be compared. Padding always adds at
  // least one byte: "{}" grows from 2 to 16 bytes, or 24 Base64 characters, while the second text
  // is exactly 48 bytes, gains a full block and becomes 64 bytes, or 88 characters.
  const std::pair<const char*, const char*> vectors[] = {
      {"{}", "GF/3mMUoS7RTBXq0tcFPow=="},
      {R"({"adManager":{"unityAdsEnabledForAndroid":true}})",
       "bJQW+JRvmVxzjvUJSGPsD6EzuetLg9QZHz2QsPVus0LJaZiHPcnJ1u/4HC4muVMhg0vX3GoNxO2u8plg7M5EvA=="},
  };
  for (const auto& [plain, cipher] : vectors) {
    EXPECT_EQ(QuillmoorSecurity::EncryptStringAES(plain, kPassphrase).text, cipher);
    const TextResult back = QuillmoorSecurity::DecryptStringAES(cipher, kPassphrase);
    EXPECT_TRUE(back.Ok()) << back.error;
    EXPECT_EQ(back.text, plain);
  }
  // "{}" under another passphrase.
  const TextResult other = QuillmoorSecurity::DecryptStringAES("RWNMGZ6AY1U+oyvdCMxoMw==", kPassphrase);
  EXPECT_EQ(other.error, "Wrong Decryption Key");
  // The same ciphertext opens under its own passphrase, which shows that the refusal above came
  // from the key and not from a damaged text.
  EXPECT_EQ(QuillmoorSecurity::DecryptStringAES("RWNMGZ6AY1U+oyvdCMxoMw==", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345").text,
            "{}");
}

TEST(QuillmoorSecurity, RefusalsNameTheArgumentOrTheKey) {
  const std::string key(kPassphrase);
  // A view into key, which must therefore outlive it. The iv below is the first half of the same
  // bytes.
  const std::span<const std::uint8_t> keyBytes(reinterpret_cast<const std::uint8_t*>(key.data()), 32);
  const auto iv = keyBytes.first(16);
  // One full block, and one a byte short. The full one passes the length requirement, so the calls
  // using it fail on the argument under test.
  const Bytes block(16, 7), cut(15, 7);
  EXPECT_EQ(QuillmoorSecurity::DecryptStringAES("", key).error, "cipherText must not be empty");
  EXPECT_EQ(QuillmoorSecurity::DecryptStringAES("GF/3mMUoS7RTBXq0tcFPow==", "").error, "key must not be empty");
  // From here on each refusal spoils a single argument and keeps the others usable, so the message
  // has to name the right one.
  EXPECT_EQ(QuillmoorSecurity::DecryptStringAES("GF/3mMUoS7RTBXq0tcFPow==", "short").error,
            "key must be 32 characters");
  // '-' and '_' belong to the URL variant of Base64. The text keeps its length, so the alphabet
  // alone gets it refused.
  EXPECT_EQ(QuillmoorSecurity::DecryptStringAES("GF/3mMUo-_RTBXq0tcFPow==", key).error,
            "cipherText is not valid Base64");
  EXPECT_EQ(QuillmoorSecurity::EncryptStringAES("", key).error, "plainText must not be empty");
  EXPECT_EQ(QuillmoorSecurity::EncryptStringAES("{}", "").error, "key must not be empty");
  EXPECT_EQ(QuillmoorSecurity::DecryptStringFromBytes({}, keyBytes, iv).error, "cipherText must not be empty");
  EXPECT_EQ(QuillmoorSecurity::DecryptStringFromBytes(block, {}, iv).error, "key must not be empty");
  EXPECT_EQ(QuillmoorSecurity::DecryptStringFromBytes(block, keyBytes.first(16), iv).error, "key must be 32 bytes");
  EXPECT_EQ(QuillmoorSecurity::DecryptStringFromBytes(block, keyBytes, {}).error, "iv must not be empty");
  EXPECT_EQ(QuillmoorSecurity::DecryptStringFromBytes(block, keyBytes, keyBytes).error, "iv must be 16 bytes");
  EXPECT_EQ(QuillmoorSecurity::EncryptStringToBytes("", keyBytes, iv).error, "plainText must not be empty");
  EXPECT_EQ(QuillmoorSecurity::EncryptStringToBytes("x", keyBytes, {}).error, "iv must not be empty");
  // Fifteen bytes are no whole number of 16-byte blocks. This is reported like a wrong key and not
  // as a bad argument.
  EXPECT_EQ(QuillmoorSecurity::DecryptStringFromBytes(cut, keyBytes, iv).error, "Wrong Decryption Key");

  // Ciphertext whose padding checks out but whose text is not UTF-8.
  const BytesResult latin1 = QuillmoorSecurity::EncryptStringToBytes("caf\xE9", keyBytes, iv);
  // Encryption takes the bytes as they are, without a UTF-8 check. That is what lets the test make
  // a ciphertext that decrypts cleanly into malformed text.
  ASSERT_TRUE(latin1.Ok());
  const TextResult read = QuillmoorSecurity::DecryptStringFromBytes(latin1.bytes, keyBytes, iv);
  EXPECT_EQ(read.error, "Wrong Decryption Key");
  // The bytes that did decrypt must not be handed out along with the error.
  EXPECT_TRUE(read.text.empty());
}

TEST(QuillmoorSecurity, Utf8CheckRefusesMalformedSequences) {
  // The refused cases sit where a simple count of continuation bytes would pass them: C0 AF
  // decodes to 0x2F, which fits in one byte, ED A0 80 to U+D800, and F4 90 80 80 to U+110000, one
  // past the last code point.
  const std::pair<std::string, bool> cases[] = {
      {"plain", true},
      {"\xC3\xA9t\xC3\xA9", true},            // é
      {"\xE2\x82\xAC", true},                 // €
      {"\xF0\x9F\x90\x8D", true},             // a four-byte letter
      {"\xC3", false},                        // cut short
      {"\xC0\xAF", false},                    // overlong '/'
      {"\xE0\x80\xAF", false},                // overlong, three bytes
      {"\xED\xA0\x80", false},                // a surrogate
      {"\xF4\x90\x80\x80", false},            // past U+10FFFF
      {"\x80", false},                        // a lone continuation
      {"\xC3\x28", false},                    // a continuation missing
      {"\xFF", false},
  };
  for (const auto& [text, valid] : cases) EXPECT_EQ(IsValidUtf8(text), valid) << testing::PrintToString(text);
}

// Returns the first executable match in PATH order, or an empty string when there is none. If PATH
// is unset, the two usual directories are searched.
std::string FindOnPath(const char* name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  // The bound includes the size itself, because a PATH ending in ':' leaves start there. find and
  // substr accept that position and yield an empty entry, which is skipped before the loop breaks.
  while (start <= dirs.size()) {
    const size_t end = dirs.find(':', start);
    const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const std::filesystem::path candidate = std::filesystem::path(dir) / name;
    if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate.string();
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return {};
}

std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  // Unsigned, because a plain char may be negative from 0x80 up and would then index before the
  // table. For 0xA7 the two steps give 10 and 7, so "a7".
  for (const unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

// A random UTF-8 text of about `bytes` bytes, mixing ASCII with two-, three-
// and four-byte letters.
std::string RandomText(std::mt19937& rng, size_t bytes) {
  static const char* const kLetters[] = {"a", "Z", "7", "{", "\"", " ", "\n", "\xC3\xA9", "\xC3\x9F",
                                         "\xE2\x82\xAC", "\xE6\x97\xA5", "\xF0\x9F\x90\x8D"};
  // Whole letters are added until the size is reached, so none is cut, and the text may run up to
  // three bytes over: from 15 of 16 bytes, a four-byte letter ends at 19.
  std::string out;
  while (out.size() < bytes) out += kLetters[rng() % std::size(kLetters)];
  return out;
}

TEST(QuillmoorSecurity, AgreesWithTheOpensslCommandLine) {
  const std::string openssl = FindOnPath("openssl");
  // A missing tool fails the test instead of skipping it, so the cross-check cannot drop out
  // unnoticed.
  ASSERT_FALSE(openssl.empty()) << "the openssl command line is missing: run `make deps`";
  const std::string key(kPassphrase);
  // With -K and -iv openssl takes the raw key and iv in hex and derives nothing, which matches how
  // the passphrase is used here.
  const std::string hexKey = Hex(key), hexIv = Hex(key.substr(0, 16));
  testing_support::ScratchDir dir;
  // A fixed seed, so a failure can be repeated with the same texts.
  std::mt19937 rng(20261225);
  // These cluster around multiples of the 16-byte block, where padding goes from one byte to a
  // whole block. They are lower limits, as RandomText may overshoot.
  const size_t sizes[] = {1, 2, 15, 16, 17, 31, 32, 33, 255, 1000, 4096};
  for (const size_t size : sizes) {
    const std::string plain = size == 1 ? std::string("x") : RandomText(rng, size);
    const std::string ours = QuillmoorSecurity::EncryptStringAES(plain, key).text;
    const auto plainFile = dir / "plain", cipherFile = dir / "cipher";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before openssl opens it.
    std::ofstream(plainFile, std::ios::binary | std::ios::trunc) << plain;
    std::ofstream(cipherFile, std::ios::binary | std::ios::trunc) << ours << "\n";

    // -A keeps the Base64 on one line. Without it openssl breaks long output into lines, and the
    // comparison with our text would fail.
    const auto enc = testing_support::RunBinary({openssl, "enc", "-aes-256-cbc", "-K", hexKey, "-iv", hexIv,
                                                 "-base64", "-A", "-in", plainFile.string()});
    ASSERT_EQ(enc.code, 0) << enc.err;
    std::string theirs = enc.out;
    while (!theirs.empty() && theirs.back() == '\n') theirs.pop_back();
    EXPECT_EQ(theirs, ours) << size << " bytes";

    // The other direction: openssl reads the file holding our ciphertext, and below we decrypt the
    // text it produced.
    const auto dec = testing_support::RunBinary({openssl, "enc", "-d", "-aes-256-cbc", "-K", hexKey, "-iv", hexIv,
                                                 "-base64", "-A", "-in", cipherFile.string()});
    ASSERT_EQ(dec.code, 0) << dec.err;
    EXPECT_EQ(dec.out, plain) << size << " bytes";
    EXPECT_EQ(QuillmoorSecurity::DecryptStringAES(theirs, key).text, plain) << size << " bytes";
  }
}

}  // namespace
}  // namespace Quillmoor::Security
