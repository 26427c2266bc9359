#include "packages/sdk/ConsentDialog.h"

#include "engine/core/Locator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "packages/sdk/OverlayShade.h"

namespace packages::sdk {
namespace {

using engine::ui::RectLayout;

constexpr const char* kBody =
    "vorple.io is free because it shows ads, and we count how the game is played to make it better.\n\n"
    "If you allow it, our ad partners may use your device's advertising ID, its model, system and language "
    "to choose ads for you, and our analytics record your matches, the screens you open and the ads you see "
    "under that ID.\n\n"
    "If you don't, you still get ads, chosen without your data, and analytics stay off.";

// Both answers share one colour and size: neither is the easy way out.
constexpr engine::Color kAnswerColor{0.16f, 0.55f, 0.95f, 1.0f};

}  // namespace

void ConsentDialog::Awake() {
  engine::Scene& scene = GetScene();
  panel_ = &CreateOverlayShade(scene, "ConsentDialog", Object());
  engine::ui::CreateText(scene, "Title", panel_, RectLayout::At({0.5f, 0.5f}, {0, 370}, {1400, 130}), kTitle, 96);
  auto& body = engine::ui::CreateText(scene, "Body", panel_, RectLayout::At({0.5f, 0.5f}, {0, 20}, {1360, 420}), kBody,
                                      38, engine::ui::TextAnchor::MiddleCenter, {0.85f, 0.88f, 0.95f, 1});
  body.wrap = true;
  body.richText = false;
  auto answer = [&](const char* name, float x, bool allow) {
    engine::ui::Button& b =
        engine::ui::CreateButton(scene, name, panel_, RectLayout::At({0.5f, 0.5f}, {x, -310}, {420, 110}), {}, name, 44);
    if (auto* image = b.Object().GetComponent<engine::ui::Image>()) image->color = kAnswerColor;
    b.onClick.AddListener([this, allow] { Choose(allow); });
    return &b;
  };
  allow_ = answer(kAllow, -240, true);
  deny_ = answer(kDeny, 240, false);
  scope_ = &panel_->AddComponent<engine::ui::FocusScope>();
  scope_->modal = true;
  // A stray Enter never gives data away.
  scope_->defaultControl = deny_;
  panel_->SetActive(false);
}

engine::Input* ConsentDialog::In() const { return input ? input : engine::Locator<engine::Input>::Get(); }

// The keys are held in the focus scope's name: the navigator reads them for
// the two buttons, nothing else sees them.
void ConsentDialog::HoldKeys() {
  if (engine::Input* in = In(); in && !in->KeysCaptured()) in->CaptureKeys(scope_);
}

bool ConsentDialog::Present(Answer answer) {
  if (showing_ || !panel_) return false;
  showing_ = true;
  answer_ = std::move(answer);
  panel_->SetActive(true);
  panel_->SetAsLastSibling();
  HoldKeys();
  return true;
}

void ConsentDialog::Choose(bool allow) {
  if (!showing_) return;
  showing_ = false;
  if (engine::Input* in = In()) in->ReleaseKeys(scope_);
  panel_->SetActive(false);
  Answer answer = std::move(answer_);
  answer_ = nullptr;
  if (answer) answer(allow);
}

// An ad shown over the dialog takes the keys for its time; they come back here.
void ConsentDialog::Update() {
  if (showing_) HoldKeys();
}

void ConsentDialog::OnDestroy() {
  if (engine::Input* in = In()) in->ReleaseKeys(scope_);
}

}  // namespace packages::sdk
