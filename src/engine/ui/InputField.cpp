/*
 * Turns typed input into clean UTF-8 text and carries an edit from focus to its end. OnSelect
 * starts the edit and saves the text; while focused, Update passes the frame's input to SetText,
 * which sanitizes, redraws and then notifies. Enter, Escape, deselection and disabling all end the
 * edit through DeactivateInputField, so onEndEdit fires from one place. The event system's
 * selection and focused_ have to stay in step, and a change to either can lead to a change of the
 * other.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Locator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

// Length of the UTF-8 sequence starting at s[i], or 0 when malformed.
size_t SequenceLength(const std::string& s, size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  // The top bits of the lead byte give the length: 0xC3 shifted right by 5 is 6, so two bytes. A
  // sequence running past the end is refused before its continuation bytes are read.
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
  return n;
}

// Steps back over continuation bytes to the lead byte, so a two-byte letter such as C3 A9 goes
// whole and no half letter stays behind.
void PopLetter(std::string& s) {
  if (s.empty()) return;
  size_t i = s.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  s.erase(i);
}

}  // namespace

size_t Utf8Length(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

std::string SanitizeFieldText(const std::string& s, int letters) {
  std::string out;
  out.reserve(s.size());
  int count = 0;
  for (size_t i = 0; i < s.size();) {
    const size_t n = SequenceLength(s, i);
    // Skipping a single byte lets the scan pick up again at the next valid lead byte.
    if (n == 0) { ++i; continue; }
    const auto c = static_cast<unsigned char>(s[i]);
    const bool control = n == 1 && (c < 0x20 || c == 0x7F);
    if (!control) {
      // Tested only for letters that would be kept: with a limit of 3, a, tab, b, c, d becomes
      // "abc".
      if (letters > 0 && count >= letters) break;
      out.append(s, i, n);
      ++count;
    }
    i += n;
  }
  return out;
}

void InputField::SetText(const std::string& text, bool notify) {
  std::string clean = SanitizeFieldText(text, characterLimit);
  if (clean == text_) { ApplyVisuals(); return; }
  text_ = std::move(clean);
  ApplyVisuals();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  if (EventSystem* es = EventSystem::Current(); es && es->CurrentSelected() != &Object()) {
    es->SetSelected(&Object());  // calls OnSelect
    return;
  }
  OnSelect();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the selection is, so an OnDeselect arriving from SetSelected returns at once
  // and onEndEdit fires once.
  focused_ = false;
  if (EventSystem* es = EventSystem::Current(); es && es->CurrentSelected() == &Object()) es->SetSelected(nullptr);
  ApplyVisuals();
  onEndEdit.Invoke(text_);
}

void InputField::OnSelect() {
  if (!IsInteractable() || focused_) return;
  focused_ = true;
  textBeforeEdit_ = text_;
  editFrame_ = GetTime().FrameCount();
  caretTime_ = 0.0f;
  ApplyVisuals();
}

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

void InputField::Update() {
  if (!focused_) return;
  const Input* in = input ? input : Locator<Input>::Get();
  if (!in) return;
  caretTime_ += GetTime().UnscaledDeltaTime();
  std::string next = text_;
  for (int i = 0; i < in->BackspaceCount(); ++i) PopLetter(next);
  next += in->TypedText();
  if (next != text_) {
    SetText(next);
    caretTime_ = 0.0f;
  } else {
    ApplyVisuals();  // the caret blinks
  }
  // The key that began the edit (Enter on a focused field) does not end it.
  if (GetTime().FrameCount() == editFrame_) return;
  if (in->GetKeyDown(Key::Escape)) {
    // Escape gives the edit up: the text is what it was before it began.
    SetText(textBeforeEdit_);
    DeactivateInputField();
  } else if (in->GetKeyDown(Key::Enter)) {
    DeactivateInputField();
  }
}

void InputField::ApplyVisuals() {
  if (textComponent) {
    textComponent->richText = false;
    // The caret blinks twice a second; the label is rewritten only when what
    // it shows changes, not every frame of typing.
    const bool caretOn = focused_ && static_cast<int>(caretTime_ * 2.0f) % 2 == 0;
    const std::string& shown = textComponent->text;
    // The size test comes first, so back() is not reached on an empty label.
    const bool same = caretOn ? shown.size() == text_.size() + 1 && shown.back() == '|' && shown.compare(0, text_.size(), text_) == 0
                              : shown == text_;
    if (!same) textComponent->text = caretOn ? text_ + "|" : text_;
  }
  if (placeholder) placeholder->SetEnabled(text_.empty() && !focused_);
}

}  // namespace engine::ui
