/*
 * Queues typed text and keys in one list, so a reader of pending() meets them in the order they
 * arrived.
 */
#include "platform/ui/text_input_feed.h"

namespace sr {

void TextInputFeed::InsertText(std::string_view utf8) {
  if (!utf8.empty()) pending_.push_back({false, EditKey::Submit, std::string(utf8)});
}

void TextInputFeed::PressKey(EditKey key) {
  pending_.push_back({true, key, {}});
}

void TextInputFeed::SetWantsText(bool wants, Rect caret) {
  wantsText_ = wants;
  caretArea_ = caret;
}

}  // namespace sr
