// The cross-promotion wire records: members in their listed order (an
// extended record's own fields after the ones it extends), the request
// compact and the click pretty-printed, and answers read leniently for
// missing members but refused whole for wrong types or bad JSON.
#include <gtest/gtest.h>

#include <string>

#include "TransportLayer/CrossPromotion/CrossPromotionRecords.h"

using namespace Quillmoor::TransportLayer;

namespace {

// Every member that kMetaJson lists is set here, in the same order, so a value changed in one must
// be changed in the other. The empty advertising_id shows that an empty string is still written as
// "" and not left out.
CrossPromotionActionMeta SampleMeta() {
  CrossPromotionActionMeta m;
  m.udid = "u";
  m.platform = "Android";
  m.advertising_id = "";
  m.bundle_id = "io.vorple.game";
  m.session_id = 3;
  m.sdk_version = "1.1";
  m.os_version = "Linux 6.1";
  m.device = "PC";
  m.connection_type = "carrier";
  m.app_version = "1.0.0";
  m.app_build = 12;
  m.engine_version = "0.1";
  // Far above 2^31, so a timestamp squeezed into 32 bits would come out as another number in the
  // JSON.
  m.client_ts = 1766620800123;
  return m;
}

// One line without spaces once the compiler has joined the raw strings. It is compared as text, so
// member order counts as much as the values.
constexpr const char* kMetaJson =
    R"({"udid":"u","platform":"Android","advertising_id":"","bundle_id":"io.vorple.game","session_id":3,)"
    R"("sdk_version":"1.1","os_version":"Linux 6.1","device":"PC","connection_type":"carrier","app_version":"1.0.0",)"
    R"("app_build":12,"engine_version":"0.1","client_ts":1766620800123})";

}  // namespace

TEST(CrossPromotionRecords, RequestActionIsCompactWithBaseFieldsFirst) {
  CrossPromotionRequestAction a;
  a.type = kCrossPromotionRequestType;
  a.meta = SampleMeta();
  a.placement.placement_type = kCrossPromotionPlacement;
  // Comparing the whole text pins both the order, with placement after type and meta, and the
  // absence of whitespace.
  EXPECT_EQ(RequestActionText(a),
            std::string(R"({"type":"REQUEST","meta":)") + kMetaJson + R"(,"placement":{"placement_type":"CENTER_LEFT"}})");
}

TEST(CrossPromotionRecords, ClickActionIsPrettyPrintedInOrder) {
  CrossPromotionClickAction a;
  a.type = kCrossPromotionClickType;
  a.meta = SampleMeta();
  a.data.req_id = "r1";
  a.data.strategy = {"s1", "2"};
  a.data.campaign = {"c1", "3"};
  const std::string text = ClickActionText(a);
  // rfind with position 0 can match at the very start alone, so this is a "starts with" test. It
  // fixes the indent at four spaces a level.
  EXPECT_EQ(text.rfind("{\n    \"type\": \"CLICK\",\n    \"meta\": {\n        \"udid\": \"u\",", 0), 0u) << text;
  // Running from the last member of meta to the closing brace, this piece shows that data follows
  // meta directly and that strategy comes before campaign.
  EXPECT_NE(text.find("\"client_ts\": 1766620800123\n    },\n    \"data\": {\n        \"req_id\": \"r1\",\n"
                      "        \"strategy\": {\n            \"id\": \"s1\",\n            \"version\": \"2\"\n        },\n"
                      "        \"campaign\": {\n            \"id\": \"c1\",\n            \"version\": \"3\"\n        }\n    }\n}"),
            std::string::npos)
      << text;
}

TEST(CrossPromotionRecords, EnvelopeAndBadUtf8AreWrittenSafely) {
  EXPECT_EQ(EnvelopeText("QUJD+/=="), R"({"data":"QUJD+/=="})");
  CrossPromotionRequestAction a;
  // The bytes 0xFF and 0xFE occur in no UTF-8 text, so a strict JSON writer would throw on them.
  a.meta.device = "Box\xff\xfe";  // a DMI name need not be UTF-8
  std::string text;
  EXPECT_NO_THROW(text = RequestActionText(a));
  // EF BF BD is U+FFFD, the replacement character. The closing quote is left out of the search, so
  // the number of replacements is not fixed.
  EXPECT_NE(text.find("\"device\":\"Box\xef\xbf\xbd"), std::string::npos) << text;
}

TEST(CrossPromotionRecords, ReadsAFillAnswerAndDefaultsWhatIsMissing) {
  // The unknown member "extra" must be passed over without refusing the answer.
  const auto fill = ReadFillResponse(
      R"({"status":"FILL","req_id":"r9","project":{"store_url":"https://store.example/app","bundle_id":"io.b"},)"
      R"("campaign":{"id":"c","version":"7","image_url":"http://127.0.0.1/i/icon.png"},"strategy":{"id":"s","version":"1"},"extra":[1]})");
  ASSERT_TRUE(fill);
  EXPECT_EQ(fill->status, "FILL");
  EXPECT_EQ(fill->req_id, "r9");
  EXPECT_EQ(fill->project.store_url, "https://store.example/app");
  EXPECT_EQ(fill->project.bundle_id, "io.b");
  EXPECT_EQ(fill->campaign.image_url, "http://127.0.0.1/i/icon.png");
  EXPECT_EQ(fill->campaign.version, "7");
  EXPECT_EQ(fill->strategy.id, "s");

  // A null strategy counts as missing, not as a wrong type, and the absent campaign leaves its
  // strings empty.
  const auto partial = ReadFillResponse(R"({"status":"NO_FILL","strategy":null})");
  ASSERT_TRUE(partial);
  EXPECT_EQ(partial->status, "NO_FILL");
  EXPECT_TRUE(partial->campaign.image_url.empty());

  const auto error = ReadErrorResponse(R"({"status":"ERROR","req_id":"","code":"E_KEY","message":"bad key"})");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, "E_KEY");
  EXPECT_EQ(error->message, "bad key");

  const auto envelope = ReadEnvelope(R"({"data":"QUJD"})");
  ASSERT_TRUE(envelope);
  EXPECT_EQ(envelope->data, "QUJD");
}

TEST(CrossPromotionRecords, RefusesUnreadableAnswers) {
  // The brackets balance, so the text built from this below is well-formed JSON and its nesting of
  // 100 arrays is what gets it refused.
  const std::string deep = std::string(100, '[') + std::string(100, ']');
  // In order: nothing at all, no JSON, a root that is not an object, a trailing comma, then wrong
  // types at the top, for a whole record and inside one.
  const char* texts[] = {
      "",
      "not json",
      R"(["FILL"])",
      R"({"status":"FILL",})",
      R"({"status":1})",
      R"({"status":"FILL","campaign":"c"})",
      R"({"status":"FILL","campaign":{"image_url":5}})",
  };
  for (const char* t : texts) {
    // Made anew for each text, so a reason left by an earlier refusal cannot pass for this one's.
    std::string why;
    EXPECT_FALSE(ReadFillResponse(t, &why)) << t;
    EXPECT_FALSE(why.empty()) << t;
  }
  EXPECT_FALSE(ReadResponse(R"({"status":"FILL","x":)" + deep + "}"));
  EXPECT_FALSE(ReadEnvelope(R"({"data":["x"]})"));
  EXPECT_FALSE(ReadErrorResponse(R"({"code":404})"));
}
