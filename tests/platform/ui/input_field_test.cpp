/*
 * Drives a text field as a user would, with taps from the scripted pointer and letters and keys
 * from the world's TextInputFeed, and checks text, caret, focus and notifications. The fixture
 * builds one field with a Text child and records what its two events report in ended and changes.
 * Each helper runs a frame after its input, so the expectations read the state the field has
 * reached. A parameterised suite on the same fixture covers the letter limit and malformed UTF-8.
 */
#include "platform/ui/input_field.h"

#include <gtest/gtest.h>

#include <ostream>

#include "platform/ui/utf8.h"
#include "ui_test_world.h"

namespace sr {
namespace {

using testing::RectLayout;
using testing::UiWorld;

// A name field at the centre of the screen, and an empty spot to tap elsewhere.
class UiInputFieldEditing : public ::testing::Test {
 protected:
  UiInputFieldEditing() {
    Image& box =
        w.MakeImage("field", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 100}, {0, 0}});
    field = &box.gameObject().AddComponent<InputField>();
    // Stretched over the box but 20 units narrower, so the text area is 580 wide and runs from
    // -290 to 290 around its centre pivot.
    shown = &w.MakeRect("text", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, 0}, {0, 0}}, &box.transform())
                 .gameObject()
                 .AddComponent<Text>();
    shown->alignment = TextAnchor::MiddleLeft;
    field->textComponent = shown;
    field->onEndEdit.AddListener([this](const std::string& t) { ended.push_back(t); });
    field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
    w.Step();
  }
  TextInputFeed& feed() { return *w.world().Service<TextInputFeed>(); }
  void Type(std::string_view text) {
    feed().InsertText(text);
    w.Step();
  }
  void Key(EditKey key) {
    feed().PressKey(key);
    w.Step();
  }

  std::vector<std::string> ended, changes;  // outlive the world, whose end switches the field off
  UiWorld w;
  InputField* field;
  Text* shown;
  // The box covers x 240 to 840 and y 910 to 1010, so the first point is its centre and the second
  // is well outside.
  const Vec2 onField{540, 960}, elsewhere{100, 100};
};

TEST_F(UiInputFieldEditing, TapFocusesAndTypedTextGoesInAtTheCaret) {
  Type("lost");  // nobody has focus yet
  EXPECT_EQ(field->text(), "");
  EXPECT_FALSE(feed().wantsText());

  w.Tap(onField);
  ASSERT_TRUE(field->isFocused());
  EXPECT_TRUE(feed().wantsText());
  Type("Ann");
  // Two steps left take the caret from 3 to 1, so the new letter lands after the A. The caret then
  // reads 2, counting letters, although three bytes precede it.
  Key(EditKey::Left);
  Key(EditKey::Left);
  Type("×");
  EXPECT_EQ(field->text(), "A×nn");
  EXPECT_EQ(field->caretPosition(), 2u);
  EXPECT_EQ(shown->text, "A×nn");
  Key(EditKey::Backspace);  // removes the whole two-byte letter
  EXPECT_EQ(field->text(), "Ann");
  Key(EditKey::Home);
  Key(EditKey::Delete);
  EXPECT_EQ(field->text(), "nn");
  // Caret moves add no entry, and neither does the text typed before the field had focus.
  EXPECT_EQ(changes, (std::vector<std::string>{"Ann", "A×nn", "Ann", "nn"}));
}

TEST_F(UiInputFieldEditing, SubmitOrTapElsewhereEndsTheEdit) {
  w.Tap(onField);
  Type("Bo");
  Key(EditKey::Submit);
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(feed().wantsText());
  EXPECT_EQ(ended, std::vector<std::string>{"Bo"});
  w.Tap(onField);
  Type("b");
  w.Tap(elsewhere);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"Bo", "Bob"}));
}

TEST_F(UiInputFieldEditing, SwitchedOffFieldLosesFocusWithoutReporting) {
  w.Tap(onField);
  Type("Al");
  field->gameObject().SetActive(false);
  // Focus is gone at once, before another frame runs; the feed is checked only after the next
  // Step.
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(w.ui().focusedField(), nullptr);
  EXPECT_TRUE(ended.empty());
  w.Step();
  EXPECT_FALSE(feed().wantsText());
}

TEST_F(UiInputFieldEditing, TapOnTheFocusedFieldKeepsEditing) {
  w.Tap(onField);
  Type("x");
  w.Tap(onField);
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(ended.empty());
}

struct LimitCase {
  const char* name;
  // counted in letters, with 0 for no limit
  std::size_t limit;
  std::string typed;
  std::string kept;
};
void PrintTo(const LimitCase& c, std::ostream* os) {
  *os << c.name;
}

class UiInputFieldLimit : public UiInputFieldEditing,
                          public ::testing::WithParamInterface<LimitCase> {};

TEST_P(UiInputFieldLimit, KeepsAtMostTheLimitInLettersOfValidText) {
  const LimitCase& c = GetParam();
  field->characterLimit = c.limit;
  w.Tap(onField);
  Type(c.typed);
  EXPECT_EQ(field->text(), c.kept) << c.name;
  EXPECT_EQ(field->caretPosition(), Utf8Length(c.kept)) << c.name;
  EXPECT_TRUE(IsValidUtf8(field->text())) << c.name;
}

// The four-byte case keeps 2 letters in 5 bytes. In the stray case C3 lacks its continuation byte,
// FF never occurs in UTF-8 and 80 has no lead byte; the literal is split because a b straight
// after the escape would be read as another hex digit. E2 82 is the start of a three-byte
// sequence.
INSTANTIATE_TEST_SUITE_P(
    Table, UiInputFieldLimit,
    ::testing::Values(LimitCase{"ascii over the limit", 3, "Alexander", "Ale"},
                      LimitCase{"two-byte letters count once", 3, "÷×éü", "÷×é"},
                      LimitCase{"four-byte letter", 2, "a\xF0\x9F\x98\x80z", "a\xF0\x9F\x98\x80"},
                      LimitCase{"no limit", 0, "÷×éü and more", "÷×éü and more"},
                      LimitCase{"stray bytes dropped", 5,
                                "a\xC3z\xFF\x80"
                                "b",
                                "azb"},
                      LimitCase{"truncated sequence dropped", 5, "ok\xE2\x82", "ok"},
                      LimitCase{"overlong slash dropped", 5, "a\xC0\xAF", "a"},
                      LimitCase{"control characters dropped", 9, "a\tb\nc\x7F", "abc"}),
    [](const auto& info) {
      // GoogleTest takes only letters, digits and underscores in these names, so spaces and
      // hyphens must be replaced.
      std::string name = info.param.name;
      for (char& ch : name)
        if (ch == ' ' || ch == '-') ch = '_';
      return name;
    });

TEST_F(UiInputFieldEditing, SetTextCutsToTheLimitAndMovesTheCaretToTheEnd) {
  field->characterLimit = 4;
  field->SetText("Stackrun");
  EXPECT_EQ(field->text(), "Stac");
  EXPECT_EQ(field->caretPosition(), 4u);
  field->SetCaretPosition(99);
  EXPECT_EQ(field->caretPosition(), 4u);
}

TEST_F(UiInputFieldEditing, CaretIsDrawnWhileFocusedAtTheCaretPosition) {
  w.Tap(onField);
  Type("ab");
  // Taken with the text ab on screen, which stays the same to the end, so the single quad missing
  // after Submit is the caret's.
  const std::size_t withCaret = w.ui().drawList().quads.size();
  Rect end;
  ASSERT_TRUE(field->CaretLocalRect(testing::SharedAssets(), end));
  Key(EditKey::Home);
  Rect start;
  ASSERT_TRUE(field->CaretLocalRect(testing::SharedAssets(), start));
  EXPECT_LT(start.min.x, end.min.x);
  EXPECT_NEAR(start.center().x, -290, 0.01f);  // left edge of the text box
  Key(EditKey::Submit);
  EXPECT_EQ(w.ui().drawList().quads.size(), withCaret - 1);
}

}  // namespace
}  // namespace sr
