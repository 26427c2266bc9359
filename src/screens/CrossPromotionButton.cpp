/*
 * Slides a campaign icon in from the left when its image is ready, then pulses it until the
 * session count changes. OnEnable subscribes to both events and places the button by the manager's
 * state; an arriving image swaps the icon and starts the Slide and Pulse routines. Place makes
 * every move, so position and clickability change together. Awake has to come first, as it records
 * the hidden and shown positions.
 */
#include "screens/CrossPromotionButton.h"

#include "TransportLayer/SessionCounter.h"
#include "TransportLayer/TransportLayer.h"
#include "engine/core/Locator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "engine/render/TextureStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace vorple {

namespace tl = Quillmoor::TransportLayer;

namespace {
constexpr float kButtonSide = 132.0f;
// Leaves a rim of 6 units around the icon inside the 132-unit button.
constexpr float kIconSide = 120.0f;
}  // namespace

tl::ICrossPromotionManager* CrossPromotionButton::Client() { return tl::TransportLayer::CrossPromotionManager; }

void CrossPromotionButton::Awake() {
  buttonRect = button ? button->Object().GetComponent<engine::ui::RectTransform>() : nullptr;
  // Wherever the button was laid out counts as hidden; the shown position differs only in x.
  if (buttonRect) startPosition = buttonRect->anchoredPosition;
  endPosition = {kShownX, startPosition.y};
}

void CrossPromotionButton::Start() {
  if (!button || clickSubscribed_) return;
  clickSubscribed_ = true;
  // Captures nothing and looks the manager up on each press, so it does not depend on the one
  // present now. The flag above keeps this to one listener.
  button->onClick.AddListener([] {
    if (tl::ICrossPromotionManager* client = Client()) client->ShowStorePage(tl::SessionCounter::SessionCount());
  });
}

void CrossPromotionButton::OnEnable() {
  tl::ICrossPromotionManager* client = Client();
  if (client)
    loaded_ = client->OnCrossPromotionLoaded.AddListener(
        [this](const tl::CampaignImage& image) { CrossPromotionHandler_OnCrossPromotionSuccess(image); });
  session_ = tl::SessionCounter::OnSessionCountChanged.AddListener([this] { OnSessionCountChanged(); });
  // Three cases: with no ad the button stays hidden, one already shown appears at once, and one
  // loaded but not yet shown slides in as if it had just arrived.
  if (!client || !client->IsAdLoaded()) {
    Place(startPosition);
  } else if (client->IsAdShowed()) {
    // Back on a screen whose campaign was already shown: there at once.
    Place(endPosition);
    StopMotion();
    pulse_ = StartRoutine(Pulse());
  } else {
    Place(startPosition);
    CrossPromotionHandler_OnCrossPromotionSuccess(client->GetAdTexture());
  }
}

void CrossPromotionButton::OnDisable() {
  // Both listeners capture this, so they are removed here. An empty handle means there is no
  // subscription to undo.
  if (tl::ICrossPromotionManager* client = Client(); client && loaded_) client->OnCrossPromotionLoaded.RemoveListener(loaded_);
  if (session_) tl::SessionCounter::OnSessionCountChanged.RemoveListener(session_);
  loaded_ = {};
  session_ = {};
}

void CrossPromotionButton::OnDestroy() { icon_.reset(); }

void CrossPromotionButton::CrossPromotionHandler_OnCrossPromotionSuccess(const tl::CampaignImage& resultTexture) {
  if (!resultTexture) {
    Place(startPosition);
    return;
  }
  // The same image again keeps its texture; another replaces the button's copy.
  if (resultTexture != icon_) {
    icon_ = resultTexture;
    if (engine::TextureStore* store = engine::Locator<engine::TextureStore>::Get()) store->Add(kIconTexture, *icon_);
  }
  if (appIcon) {
    engine::Sprite sprite;
    sprite.texture = kIconTexture;
    sprite.size = {static_cast<float>(icon_->Width()), static_cast<float>(icon_->Height())};
    sprite.pivot = {0.0f, 0.0f};
    appIcon->sprite = sprite;
  }
  // A second image restarts the motion rather than running a second one beside it.
  StopMotion();
  slide_ = StartRoutine(Slide(startPosition, endPosition, kSlideSeconds));
  // Started beside the slide, but it waits kPulseEverySeconds before its first beat.
  pulse_ = StartRoutine(Pulse());
}

// Hides the button until another image arrives or the component is enabled again.
void CrossPromotionButton::OnSessionCountChanged() {
  Place(startPosition);
  StopMotion();
  StopAllRoutines();
}

// The exact comparison works because hiding copies startPosition unchanged. A button partway
// through its slide already counts as shown.
bool CrossPromotionButton::Shown() const { return buttonRect && buttonRect->anchoredPosition.x != startPosition.x; }

void CrossPromotionButton::Place(engine::Vec2 position) {
  if (buttonRect) buttonRect->anchoredPosition = position;
  // Hidden, it is off screen: neither the mouse nor the key focus may reach it.
  if (button) button->interactable = position.x != startPosition.x;
}

void CrossPromotionButton::StopMotion() {
  if (slide_) StopRoutine(slide_);
  if (pulse_) StopRoutine(pulse_);
  // A pulse can be cut off in mid-beat, so the icon's size is put back to normal.
  if (appIcon) appIcon->Object().transform.localScale = {1.0f, 1.0f};
}

engine::Routine CrossPromotionButton::Slide(engine::Vec2 start, engine::Vec2 end, float seconds) {
  float elapsed = 0.0f;
  // seconds must be above zero, as the first pass divides by it. A 1-second slide with 0.4-second
  // frames places the button for 0, 0.4 and 0.8; then elapsed is 1.2 and the loop ends.
  while (elapsed <= seconds) {
    Place(engine::Lerp(start, end, elapsed / seconds));
    elapsed += GetTime().DeltaTime();
    co_await engine::EndOfFrame{};
  }
  // The last pass usually falls short of the end, so the button is put there exactly.
  Place(end);
}

// Has no end of its own and runs until it is stopped. Each ScaleTo is awaited, so growing finishes
// before shrinking starts.
engine::Routine CrossPromotionButton::Pulse() {
  for (;;) {
    co_await engine::WaitForSeconds{kPulseEverySeconds};
    co_await ScaleTo(kPulseScale, kPulseStepSeconds);
    co_await ScaleTo(1.0f, kPulseStepSeconds);
  }
}

engine::Routine CrossPromotionButton::ScaleTo(float target, float seconds) {
  if (!appIcon) co_return;
  // Held by reference from frame to frame, so the icon has to outlive this routine.
  engine::Vec2& scale = appIcon->Object().transform.localScale;
  const float from = scale.x;
  float elapsed = 0.0f;
  while (elapsed <= seconds) {
    const float s = engine::Lerp(from, target, elapsed / seconds);
    scale = {s, s};
    elapsed += GetTime().DeltaTime();
    co_await engine::EndOfFrame{};
  }
  scale = {target, target};
}

// Builds the button in its hidden place: with a left pivot at x -172 and a width of 132, its right
// edge lies at -40, outside the parent.
CrossPromotionButton& CreateCrossPromotionButton(engine::Scene& scene, engine::SceneObject* parent) {
  // Hidden just past the left edge; shown, its left edge sits 22 units in.
  engine::ui::RectLayout layout{{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {-kButtonSide - 40.0f, 0.0f}, {kButtonSide, kButtonSide}};
  engine::ui::Button& button = engine::ui::CreateButton(scene, "CrossPromotionButton", parent, layout, engine::Sprite{});
  engine::ui::Image& icon = engine::ui::CreateImage(scene, "AppIcon", &button.Object(),
                                                    engine::ui::RectLayout::At({0.5f, 0.5f}, {0, 0}, {kIconSide, kIconSide}));
  icon.preserveAspect = true;
  icon.raycastTarget = false;  // presses go to the button
  auto& promo = button.Object().AddComponent<CrossPromotionButton>();
  // Awake and Start read button, so it must be set before they run; without it no position is
  // recorded and no click listener added.
  promo.button = &button;
  promo.appIcon = &icon;
  return promo;
}

}  // namespace vorple
