#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/rect.h"

namespace sr {

// Editing keys a text field understands.
enum class EditKey : std::uint8_t { Backspace, Delete, Left, Right, Home, End, Submit };

// Typed text on its way from the window to the focused input field, platform-neutral.
// The UI system provides it as the service `world.Service<TextInputFeed>()`. The window
// forwards text input events (UTF-8) and editing keys during its poll, and starts or stops
// the platform's text input (the on-screen keyboard on a phone) when `wantsText` changes.
class TextInputFeed {
 public:
  void InsertText(std::string_view utf8);
  void PressKey(EditKey key);

  // A field has focus: the window should be collecting text.
  bool wantsText() const { return wantsText_; }
  // Where the focused field's caret is on screen (pixels from the bottom-left), for the
  // platform's input method window.
  Rect caretArea() const { return caretArea_; }

  // UI system side.
  struct Event {
    bool isKey = false;
    EditKey key = EditKey::Submit;
    std::string text;
  };
  std::vector<Event>& pending() { return pending_; }
  void SetWantsText(bool wants, Rect caret);

 private:
  std::vector<Event> pending_;
  bool wantsText_ = false;
  Rect caretArea_;
};

}  // namespace sr
