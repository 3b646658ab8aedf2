/*
 * Edits one line of UTF-8 text. The caret counts code points, not bytes, so edits go through
 * Utf8Offset to find where to cut or insert. A changed text passes through Changed, which updates
 * the display before it tells the listeners. Focus is recorded both here and in UiSystem, and the
 * two are brought into step when the field gains or loses it.
 */
#include "platform/ui/input_field.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_assets.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/utf8.h"

namespace sr {

bool InputField::Accepts(char32_t cp) const {
  // One line of printable text: no control characters, and nothing that stood for bad bytes.
  return cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0) && cp != kReplacementChar;
}

void InputField::SetText(std::string_view value) {
  std::string clean;
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < value.size();) {
    const std::size_t at = pos;
    const char32_t cp = DecodeUtf8(value, pos);
    // A real U+FFFD takes three bytes, so this character after a single byte marks a malformed
    // one. Accepts refuses both.
    const bool badByte = cp == kReplacementChar && pos == at + 1;
    if (badByte || !Accepts(cp)) continue;
    // The limit counts accepted code points, and 0 means no limit.
    if (characterLimit && count == characterLimit) break;
    clean.append(value.substr(at, pos - at));
    ++count;
  }
  // The caret goes to the end even when the text turns out the same and no event follows.
  caret_ = count;
  if (clean == text_) return;
  text_ = std::move(clean);
  Changed();
}

void InputField::SetCaretPosition(std::size_t position) {
  caret_ = std::min(position, Utf8Length(text_));
}

void InputField::InsertText(std::string_view utf8) {
  std::size_t length = Utf8Length(text_);
  std::size_t at = Utf8Offset(text_, caret_);
  bool changed = false;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::size_t start = pos;
    const char32_t cp = DecodeUtf8(utf8, pos);
    const bool badByte = cp == kReplacementChar && pos == start + 1;
    if (badByte || !Accepts(cp)) continue;
    if (characterLimit && length >= characterLimit) break;
    // `at` and caret_ advance together, in bytes and in code points, so both keep naming the same
    // spot. With a limit of 5, inserting "xyz" at the end of "abc" stops at "abcxy".
    text_.insert(at, utf8.substr(start, pos - start));
    at += pos - start;
    ++caret_;
    ++length;
    changed = true;
  }
  // One call after the loop, so a long paste raises a single event.
  if (changed) Changed();
}

void InputField::ApplyKey(EditKey key) {
  const std::size_t length = Utf8Length(text_);
  switch (key) {
    case EditKey::Backspace:
      if (caret_ > 0) {
        // Cutting between two code point offsets removes a letter of several bytes whole.
        const std::size_t from = Utf8Offset(text_, caret_ - 1);
        text_.erase(from, Utf8Offset(text_, caret_) - from);
        --caret_;
        Changed();
      }
      break;
    case EditKey::Delete:
      if (caret_ < length) {
        const std::size_t from = Utf8Offset(text_, caret_);
        text_.erase(from, Utf8Offset(text_, caret_ + 1) - from);
        Changed();
      }
      break;
    case EditKey::Left:
      if (caret_ > 0) --caret_;
      break;
    case EditKey::Right:
      if (caret_ < length) ++caret_;
      break;
    case EditKey::Home:
      caret_ = 0;
      break;
    case EditKey::End:
      caret_ = length;
      break;
    case EditKey::Submit:
      DeactivateInputField();
      break;
  }
}

void InputField::Changed() {
  ShowText();
  onValueChanged.Invoke(text_);
}

void InputField::ShowText() {
  if (Text* shown = textComponent.get()) {
    shown->text = text_;
    shown->wrap = false;
  }
  if (Graphic* hint = placeholder.get()) {
    if (hint->gameObject().activeSelf() != text_.empty())
      hint->gameObject().SetActive(text_.empty());
  }
}

void InputField::ActivateInputField() {
  if (focused_ || !IsInteractable()) return;
  // Set before Focus is called, so a call back into this method would return at once.
  focused_ = true;
  caret_ = Utf8Length(text_);
  if (UiSystem* ui = world().Service<UiSystem>(); ui && ui->focusedField() != this) ui->Focus(this);
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  focused_ = false;
  if (UiSystem* ui = world().Service<UiSystem>(); ui && ui->focusedField() == this)
    ui->Focus(nullptr);
  // Focus is already gone when listeners run, so one of them may activate the field again.
  onEndEdit.Invoke(text_);
}

void InputField::PointerDown(Vec2 screen) {
  Selectable::PointerDown(screen);
  ActivateInputField();
}

bool InputField::CaretLocalRect(UiAssets& assets, Rect& caret) {
  Text* shown = textComponent.get();
  if (!shown) return false;
  Font* font = assets.font(shown->bold);
  const UiRect* rt = shown->rectTransform();
  if (!font || !rt) return false;
  const float size = shown->fontSize;
  const Rect box = rt->rect();
  // Anchors are numbered in rows of three: 5, MiddleRight in TextAnchor, gives column 2 and row 1.
  const int column = static_cast<int>(shown->alignment) % 3;
  const int row = static_cast<int>(shown->alignment) / 3;
  const std::size_t before = Utf8Offset(text_, caret_);
  const float width = font->Measure(text_, size);
  float x = box.min.x;
  if (column == 1) x += (box.size.x - width) * 0.5f;
  if (column == 2) x += box.size.x - width;
  x += font->Measure(std::string_view(text_).substr(0, before), size);
  // Descent is negative, so subtracting it adds the part below the baseline.
  const float height = font->Ascent(size) - font->Descent(size);
  float top = box.max().y;
  if (row == 1) top = box.min.y + (box.size.y + height) * 0.5f;
  if (row == 2) top = box.min.y + height;
  caret = {{x - caretWidth * 0.5f, top - height}, {caretWidth, height}};
  return true;
}

void InputField::OnEnable() {
  // Shows the text without going through Changed, so enabling the field raises no event.
  ShowText();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  // Focus goes quietly: a field switched off (or torn down with its scene) reports no edit.
  if (!focused_) return;
  focused_ = false;
  if (UiSystem* ui = world().Service<UiSystem>(); ui && ui->focusedField() == this)
    ui->Focus(nullptr);
}

}  // namespace sr
