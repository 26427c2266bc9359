#pragma once
// The cross-promotion client: once a session it asks the maker's server for
// a campaign, fetches its icon (or takes it from the preferences cache) and
// hands it to the menu's promotion button; a tap reports the click and then
// opens the promoted app's store page, answered or not.
//
// Both calls are POSTs of an encrypted envelope with the API key in the
// query; they follow no redirect and give up after five seconds. The icon is
// a bounded PNG download. A bad key or secret, or no server set, leaves the
// client inert with an error line: it never throws into the root's first
// frame. The key and secret are never written to a log.
//
// Every routine runs on the container: a new session stops the running
// request together with its icon download (the download runs nested in it),
// so a stale icon can never bring back a campaign the new session dropped.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "TransportLayer/CrossPromotion/CrossPromotionRecords.h"
#include "TransportLayer/CrossPromotion/ICrossPromotionManager.h"
#include "engine/core/Routine.h"
#include "engine/services/Application.h"

namespace Quillmoor::TransportLayer::Production {

// The current campaign.
struct CrossPromotionResult {
  CampaignImage texture;
  CrossPromotionFillResponse response;
  bool showed = false;  // the image has been handed out
};

class CrossPromotionManager final : public ICrossPromotionManager {
 public:
  static constexpr float requestTimeout = 5.0f;
  // A cache key part longer than this is shown but not cached.
  static constexpr size_t kMaxCacheKeyPart = 128;
  static constexpr size_t kMaxAnswerBytes = 256u << 10;

  // Opens a store page; false when the address was refused. By default the
  // application's opener (which checks the address first).
  using StoreOpener = std::function<bool(std::string_view url)>;

  explicit CrossPromotionManager(StoreOpener openStore = {});
  // The container must stop first (the set outlives the scene): its routines use this client.
  ~CrossPromotionManager() override = default;
  CrossPromotionManager(const CrossPromotionManager&) = delete;
  CrossPromotionManager& operator=(const CrossPromotionManager&) = delete;

  void Initialize(engine::Component* container, const CrossPromotionConfig& config) override;
  void RequestAd(int session) override;
  bool IsAdLoaded() override { return result_.has_value(); }
  bool IsAdShowed() override { return result_ && result_->showed; }
  CampaignImage GetAdTexture() override;
  void ShowStorePage(int session) override;

  // The result check: hands the image to a listener, or tells listeners there is none.
  void CheckResult();
  static const char* GetConnetionType();
  static int64_t GetUTCTimeAsMilliseconds();
  // Stops the request routine (and so its icon download).
  void StopRoutines();

  bool Initialized() const { return initialized_; }
  bool ClickSending() const { return clickSending_; }
  const std::optional<std::string>& AdvertisingId() const { return advertisingId_; }
  // "{id}-{file name without extension}-{version}"; empty when a part is
  // too long to be a key.
  static std::string CacheKey(std::string_view imageUrl, std::string_view id, std::string_view version);

 private:
  struct Click {
    std::string storeUrl;
    CrossPromotionActionData data;
  };
  engine::Routine AdvertisingIdQuery();
  engine::Routine RequestRoutine(int session);
  engine::Routine DownloadImageOrLoadFromCache(std::string url, std::string id, std::string version, CampaignImage* out);
  engine::Routine ClickRoutine(int session, Click click);
  void SetSessionMeta(int session);
  std::string Url(std::string_view path) const;

  StoreOpener openStore_;
  engine::Component* container_ = nullptr;
  CrossPromotionConfig config_;
  std::string API_KEY;
  std::string API_SECRET;
  bool initialized_ = false;
  std::optional<CrossPromotionResult> result_;
  CrossPromotionActionMeta commonMeta_;
  CrossPromotionRequestAction requestAction_;
  CrossPromotionClickAction clickAction_;
  std::optional<std::string> advertisingId_;
  engine::RoutineHandle adRequester_;
  bool clickSending_ = false;
};

}  // namespace Quillmoor::TransportLayer::Production
