#pragma once
// The menu's promotion button: carries the icon of another of the maker's
// apps once the cross-promotion client has a campaign, slides in from its
// hidden place, pulses every ten seconds, and opens the promoted app's
// store page when pressed (mouse, or Enter while it has the key focus).
// A new session withdraws it, so each session shows a fresh campaign.
//
// The icon is a shared handle of the client's image: the button keeps its
// own copy in the texture store under one name and only ever replaces that
// entry, so dropping the button's icon never frees the client's image.
#include "TransportLayer/CrossPromotion/ICrossPromotionManager.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {
class Scene;
class SceneObject;
class TextureStore;
}  // namespace engine

namespace engine::ui {
class Button;
class Image;
class RectTransform;
}  // namespace engine::ui

namespace vorple {

class CrossPromotionButton : public engine::Component {
 public:
  static constexpr float kShownX = 22.0f;
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr float kPulseEverySeconds = 10.0f;
  static constexpr float kPulseScale = 1.1f;
  static constexpr float kPulseStepSeconds = 0.3f;
  static constexpr const char* kIconTexture = "CrossPromotionIcon";

  // Set in the scene.
  engine::ui::Button* button = nullptr;
  engine::ui::Image* appIcon = nullptr;

  engine::ui::RectTransform* buttonRect = nullptr;
  engine::Vec2 startPosition;  // hidden
  engine::Vec2 endPosition;    // shown

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void CrossPromotionHandler_OnCrossPromotionSuccess(const Quillmoor::TransportLayer::CampaignImage& resultTexture);
  void OnSessionCountChanged();

  const Quillmoor::TransportLayer::CampaignImage& Icon() const { return icon_; }
  bool Shown() const;

 private:
  engine::Routine Slide(engine::Vec2 start, engine::Vec2 end, float seconds);
  engine::Routine Pulse();
  engine::Routine ScaleTo(float target, float seconds);
  void Place(engine::Vec2 position);
  void StopMotion();
  static Quillmoor::TransportLayer::ICrossPromotionManager* Client();

  Quillmoor::TransportLayer::CampaignImage icon_;
  engine::RoutineHandle slide_;
  engine::RoutineHandle pulse_;
  engine::Event<const Quillmoor::TransportLayer::CampaignImage&>::Token loaded_;
  engine::Event<>::Token session_;
  bool clickSubscribed_ = false;
};

// The button and its icon under `parent`, hidden past the parent's left
// edge at its vertical middle, sliding in to 22 units from that edge.
CrossPromotionButton& CreateCrossPromotionButton(engine::Scene& scene, engine::SceneObject* parent);

}  // namespace vorple
