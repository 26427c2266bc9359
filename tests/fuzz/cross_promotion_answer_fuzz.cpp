// A cross-promotion server's answer: any bytes as the decrypted text or the
// plain error body. Every reader refuses it or gives a record, and a record
// written back out reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "TransportLayer/CrossPromotion/CrossPromotionRecords.h"

using namespace Quillmoor::TransportLayer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ReadEnvelope(text);
  ReadResponse(text);
  ReadErrorResponse(text);
  if (const auto fill = ReadFillResponse(text)) {
    // The parser only lets valid UTF-8 through, so the text written back is exact.
    const auto again = ReadFillResponse(ordered_json(*fill).dump());
    if (!again || again->status != fill->status || again->req_id != fill->req_id ||
        again->campaign.image_url != fill->campaign.image_url || again->project.store_url != fill->project.store_url)
      std::abort();
  }
  return 0;
}
