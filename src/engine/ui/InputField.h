#pragma once
// A one-line text field (the player's name). Pressing it gives it the focus;
// while focused it takes the frame's typed text and backspaces from the input,
// and Enter or a press elsewhere ends the edit (onEndEdit); Escape ends it with
// the text it had before the edit. Control
// characters are refused; characterLimit counts letters, not bytes, so a name
// in any script gets the same length.
#include <cstdint>
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class Input;
}  // namespace engine

namespace engine::ui {

class Text;
class Graphic;

class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler {
 public:
  int characterLimit = 0;  // 0 = no limit
  Text* textComponent = nullptr;  // shows the text (rich text off: names show as typed)
  Graphic* placeholder = nullptr;  // shown while the text is empty
  Input* input = nullptr;          // null = the one given to engine::Locator<Input>
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  const std::string& GetText() const { return text_; }
  // Cut to the limit; listeners hear a change.
  void SetText(const std::string& text, bool notify = true);
  bool IsFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerClick(PointerEventData&) override {}
  void OnSelect() override;
  void OnDeselect() override;
  void Awake() override { ApplyVisuals(); }
  void Update() override;
  void OnDisable() override;

 private:
  void ApplyVisuals();
  std::string text_;
  std::string textBeforeEdit_;
  int64_t editFrame_ = -1;
  bool focused_ = false;
  float caretTime_ = 0.0f;
};

// Letters (code points) in UTF-8 text.
size_t Utf8Length(const std::string& s);
// The text cut to at most `letters` code points, and with control characters
// and malformed bytes removed.
std::string SanitizeFieldText(const std::string& s, int letters);

}  // namespace engine::ui
