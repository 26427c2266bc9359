#pragma once
// The cross-promotion client: campaigns for the menu's promotion button.
#include <memory>

#include "TransportLayer/TransportLayerConfigs.h"
#include "engine/core/Event.h"

namespace engine {
class Component;
class Image;
}  // namespace engine

namespace Quillmoor::TransportLayer {

using CampaignImage = std::shared_ptr<const engine::Image>;

class ICrossPromotionManager {
 public:
  virtual ~ICrossPromotionManager() = default;

  // (image): a campaign image is ready.
  engine::Event<const CampaignImage&> OnCrossPromotionLoaded;
  engine::Event<> OnCrossPromotionFailed;

  virtual void Initialize(engine::Component* container, const CrossPromotionConfig& config) = 0;
  virtual void RequestAd(int session) = 0;
  virtual bool IsAdLoaded() = 0;
  virtual bool IsAdShowed() = 0;
  // None without a campaign; otherwise marks it shown.
  virtual CampaignImage GetAdTexture() = 0;
  virtual void ShowStorePage(int session) = 0;
};

}  // namespace Quillmoor::TransportLayer
