#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/handle.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text_input_feed.h"
#include "platform/ui/ui_event.h"

namespace sr {

class Graphic;
class Text;
class UiAssets;

// A one-line text field. A tap on it gives it focus; typed text (from the TextInputFeed)
// goes in at the caret. Only valid UTF-8 without control characters is taken, and never more
// than `characterLimit` code points (0: no limit). Focus ends on Submit or on a tap elsewhere,
// which notifies `onEndEdit` with the text; switching the field off ends it silently.
class InputField : public Selectable {
 public:
  std::size_t characterLimit = 0;
  Ref<Text> textComponent;   // shows the text and places the caret
  Ref<Graphic> placeholder;  // shown while the text is empty
  Color caretColor{0.2f, 0.2f, 0.2f, 1};
  float caretWidth = 4;  // canvas units
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Replaces the text (cut to the limit, invalid bytes dropped); the caret goes to the end.
  void SetText(std::string_view text);
  // Code points before the caret.
  std::size_t caretPosition() const { return caret_; }
  void SetCaretPosition(std::size_t position);
  bool isFocused() const { return focused_; }

  void ActivateInputField();
  void DeactivateInputField();
  // Editing at the caret; each change notifies onValueChanged.
  void InsertText(std::string_view utf8);
  void ApplyKey(EditKey key);

  // The caret's rectangle in the text component's own units; false without a text component
  // or a font.
  bool CaretLocalRect(UiAssets& assets, Rect& caret);

  void PointerDown(Vec2 screen) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Changed();
  void ShowText();
  bool Accepts(char32_t codePoint) const;

  std::string text_;
  std::size_t caret_ = 0;
  bool focused_ = false;
};

}  // namespace sr
