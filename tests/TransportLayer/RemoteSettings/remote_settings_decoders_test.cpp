// The two decoders of encrypted remote values: the ad settings
// (RemoteSettingsManager) and the game config (GeneralGameConfig). Every
// broken value is run through both from a known previous state: the values
// stay, the parameters are not copied, and one warning says why in our own
// words, quoting neither the value, the text inside it nor the passphrase.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <fstream>
#include <string>
#include <vector>

#include "TransportLayer/RemoteSettings/GeneralGameConfig.h"
#include "TransportLayer/RemoteSettings/QuillmoorSecurity.h"
#include "TransportLayer/RemoteSettings/RemoteRecord.h"
#include "TransportLayer/RemoteSettings/RemoteSettingsManager.h"
#include "engine/core/Log.h"
#include "engine/services/Base64.h"
#include "support/ScratchDir.h"

namespace Quillmoor::TransportLayer {
namespace {

using Security::QuillmoorSecurity;

// Encrypts the test values and is also handed to both decoders, so a value made with it decodes
// unless the test has damaged it.
constexpr const char* kPassphrase = "Qw7rTb2LmXe9HsKd4NfVz1GpYc8JuA6o";
// As long as kPassphrase, 32 characters, so a failure with it comes from the key's content and not
// from its length.
constexpr const char* kOtherPassphrase = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";

// Gives the Base64 text that a remote value arrives as. With the default passphrase the decoders
// can read it; passing kOtherPassphrase gives a well-formed value under the wrong key.
std::string Enc(std::string_view plain, const char* passphrase = kPassphrase) {
  return QuillmoorSecurity::EncryptStringAES(plain, passphrase).text;
}

// A valid value with its raw ciphertext changed by `edit`.
template <class Edit>
std::string Tampered(std::string_view plain, Edit edit) {
  std::vector<std::uint8_t> raw;
  // EXPECT rather than ASSERT, because ASSERT returns without a value and so compiles only in
  // functions returning void.
  EXPECT_TRUE(engine::Base64Decode(Enc(plain), raw));
  // The edit works on bytes, not on Base64 letters. Encoding again afterwards keeps the text valid
  // Base64, so the damage gets past the Base64 check and is met by the decryption.
  edit(raw);
  return engine::Base64Encode(raw);
}

// The enclosing object counts as level one, which is why both loops start at 1: Nested(3) gives
// {"a": [[]]}, and Nested(17) has one object around 16 arrays, one level beyond the limit of 16.
std::string Nested(int depth) {
  std::string text = R"({"a": )";
  for (int i = 1; i < depth; ++i) text += "[";
  for (int i = 1; i < depth; ++i) text += "]";
  return text + "}";
}

// The wait lists 99 and 98 occur in no document or default used here, so finding them afterwards
// proves that nothing was copied, and losing them proves that something was.
const AdManagerParametersConfig kSentinel{{99}, {98}, false, true};

// Runs the whole path for good values: encrypt, hand over, decode into the record, copy into the
// bound parameters. Fields the document omits take the record's defaults: with only
// unityAdsEnabledForAndroid given, both wait lists are {1, 15, 30} and mopub stays on.
TEST(RemoteSettingsManager, DefaultsFillWhatADocumentLeavesOut) {
  struct Case {
    const char* document;
    AdManagerRemoteData expected;
  };
  // The third document also carries the unknown keys "other" and "x". They are ignored without a
  // warning, and the empty array under "x" is not refused the way an empty wait list would be.
  const Case cases[] = {
      {"{}", {}},
      {R"({"adManager":{"unityAdsEnabledForAndroid":true}})", {{1, 15, 30}, {1, 15, 30}, true, true, true, false}},
      {R"({"adManager":{"interstitialRequestWaitIntervals":[0,5],"mopubEnabledForAndroid":false,"other":1},"x":[]})",
       {{0, 5}, {1, 15, 30}, false, true, false, false}},
  };
  for (const Case& c : cases) {
    engine::CaptureSink log;
    // Starting from the sentinel means the wait lists below can match only if the record was
    // copied over them.
    AdManagerParametersConfig parameters = kSentinel;
    RemoteSettingsManager manager(kPassphrase);
    // The manager is given an address, so the parameters are declared before it and outlive it.
    // Binding comes before the value, since the copy is expected as part of handing the value
    // over.
    manager.BindParameters(&parameters);
    manager.EncryptedString(Enc(c.document));
    ASSERT_TRUE(manager.Data()) << c.document;
    EXPECT_EQ(manager.Data()->adManager, c.expected) << c.document;
    EXPECT_EQ(parameters.interstitialRequestWaitIntervals, c.expected.interstitialRequestWaitIntervals);
    EXPECT_EQ(parameters.rewardedRequestWaitIntervals, c.expected.rewardedRequestWaitIntervals);
    EXPECT_EQ(parameters.mopubEnabled, c.expected.mopubEnabledForAndroid);
    EXPECT_EQ(parameters.unityAdsEnabled, c.expected.unityAdsEnabledForAndroid);
    EXPECT_TRUE(log.Lines().empty()) << c.document;
  }
  // The iOS switches are kept in the record but never reach the parameters.
  EXPECT_EQ(AdManagerRemoteData({4}, {5}, false, true, true, false).rewardedRequestWaitIntervals, std::vector<int>{5});
}

// Covers a manager that has no earlier record to keep. After an empty value, a text that is not
// Base64 or a wrong key, Data() changes from nothing to a default record, while the bound
// parameters stay as they were.
TEST(RemoteSettingsManager, FirstFailureMakesADefaultRecordAndCopiesNothing) {
  for (const std::string& value : {std::string(), std::string("*"), Enc("{}", kOtherPassphrase)}) {
    engine::CaptureSink log;
    AdManagerParametersConfig parameters = kSentinel;
    RemoteSettingsManager manager(kPassphrase);
    manager.BindParameters(&parameters);
    EXPECT_FALSE(manager.Data());
    manager.EncryptedString(value);
    ASSERT_TRUE(manager.Data());
    EXPECT_EQ(manager.Data()->adManager, AdManagerRemoteData{});
    // The default wait list would be {1, 15, 30}; still seeing {99} shows that a record made by a
    // failure is not passed on.
    EXPECT_EQ(parameters.interstitialRequestWaitIntervals, kSentinel.interstitialRequestWaitIntervals);
    // An update that does not carry the key hands over an empty value: that
    // is no news, so nothing is written.
    EXPECT_EQ(log.Lines().size(), value.empty() ? 0u : 1u) << value;
  }
}

// Each row loads a good value into both decoders, then a broken one, and compares state and log
// with what was there before. An empty value is not in the table, because the two decoders treat
// it differently; the tests before and after this one cover it.
TEST(RemoteDecoders, BrokenValuesKeepThePreviousStateWithOneLine) {
  // Holds a section for each decoder, so one encrypted value can set up both; each reads its own
  // section and leaves the other alone. The numbers differ from the defaults, so a reset to
  // defaults would not pass as a kept state.
  const std::string good = R"({"adManager": {"interstitialRequestWaitIntervals": [2, 4], "unityAdsEnabledForAndroid": true},
                              "gameConfig": {"interstitialConfig": {"minShowTime": 7, "showGaps": [2, 0]}}})";
  // Long enough for three blocks, so cutting one still leaves whole blocks.
  const std::string text = R"({"adManager": {"mopubEnabledForAndroid": false}})";
  // Selects the word expected in the warning. Decrypt covers everything up to having readable
  // text, including the size limit, Base64 and UTF-8; Parse covers JSON syntax, nesting and the
  // fields.
  enum Stage { Decrypt, Parse };
  // A row needs its own gameValue only when the fault must sit inside a section, since the ad
  // fields mean nothing to the game config and the reverse. The reasons are the text after "error
  // : ", without the decoder's name.
  struct Case {
    const char* what;
    std::string adValue;
    std::string gameValue;  // empty: the same as adValue
    Stage stage;
    std::string adReason;
    std::string gameReason;  // empty: the same as adReason
  };
  // One reason stands for several causes: another key, a length that is not whole blocks, a
  // missing or altered last block, and decrypted bytes that are not UTF-8.
  const std::string wrongKey = "Wrong Decryption Key";
  const std::string notBase64 = "cipherText is not valid Base64";
  // The limits are tested just beyond their edge. 15 and 17 bytes lie on either side of one
  // 16-byte AES block, while cutting 16 bytes keeps whole blocks, so a length check alone cannot
  // catch it. 2147483648 is one more than a 32-bit int holds. The oversized value has 65537
  // letters, which is no multiple of four and so not valid Base64 either; expecting the size
  // reason fixes that the size is checked first.
  const Case cases[] = {
      {"other passphrase", Enc(good, kOtherPassphrase), "", Decrypt, wrongKey, ""},
      {"cut to 15 bytes", Tampered(text, [](auto& raw) { raw.resize(15); }), "", Decrypt, wrongKey, ""},
      {"cut to 17 bytes", Tampered(text, [](auto& raw) { raw.resize(17); }), "", Decrypt, wrongKey, ""},
      {"a block cut off", Tampered(text, [](auto& raw) { raw.resize(raw.size() - 16); }), "", Decrypt, wrongKey, ""},
      {"last block flipped", Tampered(text, [](auto& raw) { raw.back() ^= 0x5A; }), "", Decrypt, wrongKey, ""},
      {"a star", "*", "", Decrypt, notBase64, ""},
      {"URL-safe letters", "GF-3mMUo_7RTBXq0tcFPow==", "", Decrypt, notBase64, ""},
      {"bad padding", "GF/3mMUoS7RTBXq0tcFPow=", "", Decrypt, notBase64, ""},
      {"padding inside", "GF/3mMUo=7RTBXq0tcFPow==", "", Decrypt, notBase64, ""},
      {"not JSON", Enc("not json"), "", Parse, "not valid JSON", ""},
      {"an array", Enc("[]"), "", Parse, "the top level must be an object", ""},
      {"a text", Enc(R"({"adManager": "on", "gameConfig": 3})"), "", Parse, "field 'adManager' must be an object",
       "field 'gameConfig' must be an object"},
      {"wrong kind", Enc(R"({"adManager": {"mopubEnabledForAndroid": "yes"}})"),
       Enc(R"({"gameConfig": {"interstitialConfig": {"minShowTime": "yes"}}})"), Parse,
       "field 'adManager.mopubEnabledForAndroid' must be true or false",
       "field 'gameConfig.interstitialConfig.minShowTime' must be a whole number"},
      {"empty arrays", Enc(R"({"adManager": {"interstitialRequestWaitIntervals": []}})"),
       Enc(R"({"gameConfig": {"interstitialConfig": {"showGaps": []}}})"), Parse,
       "field 'adManager.interstitialRequestWaitIntervals' must not be empty",
       "field 'gameConfig.interstitialConfig.showGaps' must not be empty"},
      {"negative counts", Enc(R"({"adManager": {"rewardedRequestWaitIntervals": [1, -1]}})"),
       Enc(R"({"gameConfig": {"rewardedConfig": {"showGaps": [-3]}}})"), Parse,
       "field 'adManager.rewardedRequestWaitIntervals' must hold whole numbers from 0 to 2147483647",
       "field 'gameConfig.rewardedConfig.showGaps' must hold whole numbers from 0 to 2147483647"},
      {"beyond int", Enc(R"({"adManager": {"rewardedRequestWaitIntervals": [2147483648]}})"),
       Enc(R"({"gameConfig": {"interstitialConfig": {"minShowTime": 2147483648}}})"), Parse,
       "field 'adManager.rewardedRequestWaitIntervals' must hold whole numbers from 0 to 2147483647",
       "field 'gameConfig.interstitialConfig.minShowTime' is out of range"},
      {"17 deep", Enc(Nested(17)), "", Parse, "nested deeper than 16 levels", ""},
      {"not UTF-8", Enc("{\"a\": \"caf\xE9\"}"), "", Decrypt, wrongKey, ""},
      {"64 KiB + 1", std::string(kMaxRemoteValueBytes + 1, 'A'), "", Decrypt, "value is larger than 65536 bytes", ""},
  };
  for (const Case& c : cases) {
    // An empty gameValue or gameReason falls back to the ad one, so a new row must fill them in
    // only where the two decoders differ.
    const std::string& gameValue = c.gameValue.empty() ? c.adValue : c.gameValue;
    const std::string& gameReason = c.gameReason.empty() ? c.adReason : c.gameReason;
    const char* stage = c.stage == Decrypt ? "decrypt" : "parse";

    AdManagerParametersConfig parameters;
    RemoteSettingsManager manager(kPassphrase);
    manager.BindParameters(&parameters);
    manager.EncryptedString(Enc(good));
    ASSERT_TRUE(manager.Data());
    // A copy, not a reference, so that a change made by the broken value shows up in the
    // comparison.
    const AdManagerRemoteData before = manager.Data()->adManager;
    // Guards the setup: if the good value had not been applied, the later comparison would only
    // compare defaults with defaults.
    ASSERT_EQ(before.interstitialRequestWaitIntervals, (std::vector<int>{2, 4}));
    parameters = kSentinel;  // a copy would overwrite this

    GeneralGameConfig config(kPassphrase);
    ASSERT_TRUE(config.LoadGameConfig(Enc(good)));
    const GameConfig gameBefore = config.gameConfig;
    ASSERT_EQ(gameBefore.interstitialConfig.minShowTime, 7);

    // Created after the good loads, so it holds only what the two broken ones write.
    engine::CaptureSink log;
    manager.EncryptedString(c.adValue);
    EXPECT_FALSE(config.LoadGameConfig(gameValue)) << c.what;

    EXPECT_EQ(manager.Data()->adManager, before) << c.what;
    EXPECT_EQ(parameters.interstitialRequestWaitIntervals, kSentinel.interstitialRequestWaitIntervals) << c.what;
    EXPECT_EQ(parameters.unityAdsEnabled, kSentinel.unityAdsEnabled) << c.what;
    EXPECT_EQ(config.gameConfig, gameBefore) << c.what;
    // Must be an ASSERT, as the checks below index both lines.
    ASSERT_EQ(log.Lines().size(), 2u) << c.what;
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(log.Lines()[0].message, fmt::format("RemoteSettingsManager {} error : {}", stage, c.adReason))
        << c.what;
    EXPECT_EQ(log.Lines()[1].message, fmt::format("GeneralGameConfig {} error : {}", stage, gameReason)) << c.what;
    // None of the searched texts may be empty, because find("") succeeds at position 0 and would
    // fail the check. Each row gives an adValue, and gameValue falls back to it.
    for (const auto& line : log.Lines()) {
      EXPECT_EQ(line.message.find(kPassphrase), std::string::npos) << c.what;
      EXPECT_EQ(line.message.find(c.adValue), std::string::npos) << c.what;
      EXPECT_EQ(line.message.find(gameValue), std::string::npos) << c.what;
      // The search is case-sensitive: the reason "not valid JSON" passes, while quoting the
      // decrypted text "not json" would not.
      EXPECT_EQ(line.message.find("json"), std::string::npos) << c.what << ": the decrypted text is not quoted";
      EXPECT_EQ(line.message.find("yes"), std::string::npos) << c.what;
      // A bound on length catches a message that carries a piece of a long value, which the
      // searches for the whole value would miss.
      EXPECT_LT(line.message.size(), 200u) << c.what;
    }
  }
}

// Unlike a failed value, a good one does not merge with what was there. The two fields set first
// are absent from the document and must fall back to the defaults, 0 for minPlayTime and {0} for
// the rewarded showGaps.
TEST(GeneralGameConfig, ADecodedValueReplacesTheWholeRecord) {
  GeneralGameConfig config(kPassphrase);
  config.gameConfig.interstitialConfig.minPlayTime = 12.5f;
  config.gameConfig.rewardedConfig.showGaps = {4};
  ASSERT_TRUE(config.LoadGameConfig(Enc(R"({"gameConfig": {"interstitialConfig": {"showGaps": [2, 0]}}})")));
  EXPECT_EQ(config.gameConfig.interstitialConfig.showGaps, (std::vector<int>{2, 0}));
  EXPECT_EQ(config.gameConfig.interstitialConfig.minPlayTime, 0.f) << "not kept from the asset";
  // Neither the test nor the document sets requestTime, so 5 is the record's own default.
  EXPECT_EQ(config.gameConfig.interstitialConfig.requestTime, 5);
  EXPECT_EQ(config.gameConfig.rewardedConfig.showGaps, std::vector<int>{0});
  engine::CaptureSink log;
  // Here an empty value is an error with a warning, whereas RemoteSettingsManager takes it
  // silently. A caller that may hold an empty value has to check before calling.
  EXPECT_FALSE(config.LoadGameConfig(""));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "GeneralGameConfig decrypt error : cipherText must not be empty"));
}

// Load reads plain JSON from disk, not an encrypted value. It returns either settings or an error,
// and the error starts with the path so that a log line identifies the file.
TEST(GeneralGameConfig, TheAssetFileNamesItselfAndTheField) {
  testing_support::ScratchDir dir;
  const std::string path = (dir / "general_game_config.json").string();
  struct Case {
    const char* text;
    const char* error;  // empty: loads
  };
  // Both keys may be missing, as "{}" loads, but a ConfigKey that is present must be a text and
  // not empty.
  const Case cases[] = {
      {R"({"ConfigKey": "GameConfigV2", "gameConfig": {"interstitialConfig": {"minPlayTime": 2.5}}})", ""},
      {"{}", ""},
      {R"({"ConfigKey": ""})", "field 'ConfigKey' must not be empty"},
      {R"({"ConfigKey": 3})", "field 'ConfigKey' must be a text"},
      {R"({"gameConfig": {"interstitialConfig": {"showGaps": []}}})",
       "field 'gameConfig.interstitialConfig.showGaps' must not be empty"},
      {R"({"gameConfig": {"interstitialConfig": {"minPlayTime": "soon"}}})",
       "field 'gameConfig.interstitialConfig.minPlayTime' must be a number"},
  };
  for (const Case& c : cases) {
    // The unnamed stream closes at the end of this statement, so the text is on disk before Load
    // opens the file. Truncating removes the rest of a longer text from the row before.
    std::ofstream(path, std::ios::trunc) << c.text;
    const auto loaded = GeneralGameConfig::Load(path, kPassphrase);
    if (*c.error == '\0') {
      ASSERT_TRUE(loaded.settings) << loaded.error;
      continue;
    }
    EXPECT_FALSE(loaded.settings) << c.text;
    EXPECT_EQ(loaded.error, path + ": " + c.error);
  }
  // The loop leaves the last broken text in the file, so the first row is written again before its
  // values are checked.
  std::ofstream(path, std::ios::trunc) << cases[0].text;
  const auto loaded = GeneralGameConfig::Load(path, kPassphrase);
  ASSERT_TRUE(loaded.settings);
  EXPECT_EQ(loaded.settings->ConfigKey, "GameConfigV2");
  EXPECT_EQ(loaded.settings->gameConfig.interstitialConfig.minPlayTime, 2.5f);
  EXPECT_EQ(loaded.settings->gameConfig.interstitialConfig.showGaps, std::vector<int>{0});
  // A missing file is reported in the same form as a bad field, the path followed by the reason.
  EXPECT_EQ(GeneralGameConfig::Load(path + ".none", kPassphrase).error, path + ".none: cannot be read");
}

}  // namespace
}  // namespace Quillmoor::TransportLayer
