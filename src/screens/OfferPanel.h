#pragma once
// The card the offer popups share: a dimmed backdrop over the screen, a card
// with a title, a body for the popup's own content, a green Watch button with
// the ad mark, and a Close button under it. "Show" grows the card in.
namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
namespace engine::ui {
class Animator;
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace vorple {

inline constexpr const char* kOfferShowState = "Show";

struct OfferPanel {
  engine::ui::RectTransform* card = nullptr;
  engine::ui::RectTransform* body = nullptr;
  engine::ui::Animator* animator = nullptr;
  engine::ui::Button* watch = nullptr;
  engine::ui::Image* watchIcon = nullptr;
  engine::ui::Text* watchLabel = nullptr;
  engine::ui::Button* close = nullptr;
  engine::ui::Text* closeLabel = nullptr;
};

OfferPanel BuildOfferPanel(engine::Scene& scene, engine::SceneObject& screen, const char* name, const char* title);

}  // namespace vorple
