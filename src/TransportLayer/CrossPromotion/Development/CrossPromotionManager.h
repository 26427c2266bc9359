#pragma once
// Cross-promotion without a server: never a campaign, so the button stays hidden.
#include "TransportLayer/CrossPromotion/ICrossPromotionManager.h"

namespace Quillmoor::TransportLayer::Development {

class CrossPromotionManager final : public ICrossPromotionManager {
 public:
  void Initialize(engine::Component*, const CrossPromotionConfig&) override {}
  void RequestAd(int) override {}
  bool IsAdLoaded() override { return false; }
  bool IsAdShowed() override { return false; }
  CampaignImage GetAdTexture() override { return nullptr; }
  void ShowStorePage(int) override {}
};

}  // namespace Quillmoor::TransportLayer::Development
