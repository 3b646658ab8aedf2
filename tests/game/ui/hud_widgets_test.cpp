/*
 * Builds small interface widgets one at a time in a bare TestWorld, wires their references by
 * hand, steps frames and reads back the text, fill, alpha or scale that results. Time is counted
 * in frames, sixty to the second, so Step(30) and StepSeconds(0.5) cover the same span. References
 * are set before the first step, because a widget's first frame already acts on them. The cursor
 * tests share one fixture, and the other widgets are put together inside their own test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "game/ui/canvas_rotation.h"
#include "game/ui/cursor_controller.h"
#include "game/ui/cursor_fade.h"
#include "platform/render/sprite_renderer.h"
#include "game/ui/score_slider.h"
#include "game/ui/sensitivity_ui.h"
#include "game/ui/set_off_hint.h"
#include "game/ui/tap_indicator.h"
#include "platform/anim/clip_player.h"
#include "platform/render/camera.h"
#include "platform/store/settings_store.h"
#include "platform/testing/case_name.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui_test_support.h"

namespace sr {
namespace {

struct Shown {
  float value;
  const char* text;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the same namespace as Shown.
void PrintTo(const Shown& s, std::ostream* out) {
  *out << s.value << " as " << s.text;
}

class ValueText : public ::testing::TestWithParam<Shown> {};

TEST_P(ValueText, HasTwoDecimals) {
  EXPECT_EQ(FormatF2(GetParam().value), GetParam().text);
}

// 1.006 becoming 1.01 and 1.994 becoming 1.99 show that the third decimal is rounded, not cut off.
// No row sits on an exact tie such as 0.125, so the direction of ties is left open.
const Shown kShown[] = {{2, "2.00"},      {1.5f, "1.50"}, {0.5f, "0.50"}, {1.006f, "1.01"},
                        {1.994f, "1.99"}, {0, "0.00"},    {-0.75f, "-0.75"}, {12.3456f, "12.35"}};

INSTANTIATE_TEST_SUITE_P(Values, ValueText, ::testing::ValuesIn(kShown), PrintedCaseName());

struct Memory {
  const char* name;
  SensitivityUI::Type type;
  const char* storedKey;  // empty: nothing stored
};

void PrintTo(const Memory& m, std::ostream* out) {
  *out << m.name;
}

class SensitivityMemory : public ::testing::TestWithParam<Memory> {};

// Each SetValue runs through the slider's listener into OnValueChanged, which updates the label
// and the store. Two changes therefore leave two "setting" trace lines, and the stored value is
// the later one, 2.
TEST_P(SensitivityMemory, LabelFollowsTheSliderAndTheChangeIsStoredByType) {
  const Memory& m = GetParam();
  TestWorld tw;
  GameObject& object = tw->CreateObject("Sensitivity");
  auto& slider = object.AddComponent<Slider>();
  slider.minValue = 0.5f;
  slider.maxValue = 2;
  auto& label = tw->CreateObject("Value", &object.transform()).AddComponent<Text>();
  auto& ui = object.AddComponent<SensitivityUI>();
  ui.type = m.type;
  ui.sensitivitySlider = Ref<Slider>(slider);
  ui.valueText = Ref<Text>(label);
  slider.onValueChanged.AddListener(ui, [&ui](float v) { ui.OnValueChanged(v); });

  slider.SetValue(1.5f);
  tw.Step();
  EXPECT_EQ(label.text, "1.50");
  slider.SetValue(2);
  tw.Step();
  EXPECT_EQ(label.text, "2.00");
  // Both keys are checked for each type, so a change written under the other type's key fails here
  // too.
  for (const char* key : {"dragSpeed", "incrementSpeed"}) {
    if (std::string(key) == m.storedKey) {
      EXPECT_FLOAT_EQ(tw.store().GetFloat(key), 2) << key;
    } else {
      EXPECT_FALSE(tw.store().HasKey(key)) << key;
    }
  }
  EXPECT_EQ(tw.TraceOf("setting").size(), std::string(m.storedKey).empty() ? 0u : 2u);
}

// The last row casts 7, a number outside the two types used above, to check that the label still
// follows the slider while nothing is written.
const Memory kMemories[] = {
    {"DragSpeed", SensitivityUI::Type::DragSpeed, "dragSpeed"},
    {"IncrementSpeed", SensitivityUI::Type::IncrementSpeed, "incrementSpeed"},
    {"UnknownType", static_cast<SensitivityUI::Type>(7), ""},
};

INSTANTIATE_TEST_SUITE_P(Types, SensitivityMemory, ::testing::ValuesIn(kMemories),
                         [](const auto& info) { return std::string(info.param.name); });

// The picture's own 0.2 is overwritten on the first frame by the component's current amount, which
// starts at 1.
TEST(ScoreSliderTest, KeepsItsFillMovingToFull) {
  TestWorld tw;
  GameObject& object = tw->CreateObject("Bar");
  auto& slider = object.AddComponent<Slider>();
  auto& fill = tw->CreateObject("Fill", &object.transform()).AddComponent<Image>();
  fill.type = ImageType::Filled;
  fill.fillAmount = 0.2f;
  auto& score = object.AddComponent<ScoreSlider>();
  score.fillImage = Ref<Image>(fill);
  score.fillSpeed = 0.6f;
  tw.Step();
  EXPECT_EQ(score.slider.get(), &slider) << "found on its own object";
  EXPECT_FLOAT_EQ(fill.fillAmount, 1) << "it starts full, so it stays full";

  score.currentFillAmount = 0.4f;
  // Thirty frames are 0.5 s, so the fill gains 0.6 * 0.5 = 0.3 and stands near 0.7. Forty more
  // would carry it to about 1.1, which shows that it stops at 1.
  tw.Step(30);
  EXPECT_NEAR(fill.fillAmount, 0.4f + 0.6f * 0.5f, 0.01f);
  tw.Step(40);
  EXPECT_FLOAT_EQ(fill.fillAmount, 1);
  EXPECT_FLOAT_EQ(score.targetFillAmount, 1);
  score.SetSliderColor({1, 0, 0, 1});
  EXPECT_EQ(fill.color, (Color{1, 0, 0, 1}));
}

// The cursor with a hand, its tap clip and a marker template that counts its markers.
class CursorTest : public ::testing::Test {
 protected:
  CursorTest() {
    GameObject& cam = tw->CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>();
    GameObject& object = tw->CreateObject("Cursor");
    cursor = &object.AddComponent<CursorController>();
    location = &tw->CreateObject("TapLocation", &object.transform());
    hand = &tw->CreateObject("Hand", &object.transform());
    clip = &tw->CreateObject("Pointer", &hand->transform()).AddComponent<ClipPlayer>(TapClip());
    cursor->hand = Ref<GameObject>(*hand);
    cursor->handAnimation = Ref<ClipPlayer>(*clip);
    cursor->tapIndicatorLocation = Ref<GameObject>(*location);
    // The template is a name plus a function that furnishes the new object; the cursor runs it for
    // each marker it makes.
    cursor->tapIndicatorTemplate = {"Marker", [](GameObject& root) { root.AddComponent<TapIndicator>(); }};
  }

  // Markers are parented to the location object, so its child count is the number of markers
  // alive.
  std::size_t Markers() const { return location->transform().children().size(); }
  float HandScale() const { return hand->transform().localScale().x; }

  TestWorld tw;
  CursorController* cursor;
  GameObject* location;
  GameObject* hand;
  ClipPlayer* clip;
};

TEST_F(CursorTest, FollowsThePointerSixUnitsInFrontOfTheCamera) {
  tw.pointer().Move({100, 700});
  tw.Step();
  // The third component is the distance from the camera, so the expected point is six units along
  // the view under pixel (100, 700).
  const Vec3 expected = Camera::main()->ScreenToWorldPoint({100, 700, 6});
  EXPECT_NEAR(glm::distance(cursor->transform().position(), expected), 0, 1e-4f);
}

TEST_F(CursorTest, PopsInOnItsFirstFrame) {
  tw.Step();
  EXPECT_LT(HandScale(), 0.5f);
  tw.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(HandScale(), 1);
}

TEST_F(CursorTest, StaysUntilOneSecondAfterTheLastRelease) {
  tw.StepSeconds(0.5);
  tw.Tap({200, 300});
  tw.Step(2);
  EXPECT_EQ(Markers(), 1u);
  EXPECT_TRUE(clip->isPlaying());
  tw.StepSeconds(0.5);
  tw.Tap({220, 300});  // within the second: the pending hide is cancelled
  tw.Step(2);
  EXPECT_EQ(Markers(), 2u);
  // Some 1.5 s have now passed since the first release. Had the second tap left the first hide
  // pending, the hand would already be shrinking at the next check.
  tw.StepSeconds(0.95);
  EXPECT_FLOAT_EQ(HandScale(), 1) << "0.95 s after the last release";
  tw.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(HandScale(), 0) << "gone 1.4 s after the last release";
  const Vec3 markerAt = location->transform().GetChild(0).position();
  EXPECT_NEAR(glm::distance(markerAt, location->transform().position()), 0, 1e-4f)
      << "markers are made at the location and move with it";
}

TEST_F(CursorTest, WithoutACameraItStaysAndMakesNoMarker) {
  // Switching off the camera's object is enough to leave the cursor without a main camera. The tap
  // must then be ignored without failing.
  tw->FindObject("Main Camera")->SetActive(false);
  tw.Step();
  tw.Tap({200, 300});
  tw.Step(2);
  EXPECT_EQ(Markers(), 0u);
}

// The hand's picture fades while a finger holds still and comes back when it moves.
TEST(CursorFadeTest, FadesWhileTheFingerHoldsStillAndReturnsWhenItMoves) {
  TestWorld tw;
  GameObject& hand = tw->CreateObject("Pointer");
  SpriteRenderer& picture = hand.AddComponent<SpriteRenderer>();
  CursorFade& fade = hand.AddComponent<CursorFade>();
  fade.picture = Ref<SpriteRenderer>(picture);
  tw.pointer().Down({200, 300});
  // The wait is taken from the component's own field, so retuning stillSeconds does not break the
  // test. The next wait ends 0.5 s past the limit, by which time the fade must be complete.
  tw.StepSeconds(fade.stillSeconds - 0.1);
  EXPECT_FLOAT_EQ(picture.color.a, 1) << "a finger just put down is not yet still";
  tw.StepSeconds(0.6);
  EXPECT_FLOAT_EQ(picture.color.a, fade.fadedAlpha) << "faded, and no further";
  tw.pointer().Move({260, 300});
  tw.Step();
  tw.pointer().Move({320, 300});
  tw.Step();
  EXPECT_GT(picture.color.a, fade.fadedAlpha + 0.2f) << "a moving finger brings the hand back at once";
  // The first pass repeats x = 320, then the finger moves 10 pixels a frame. The alpha must climb
  // back to 1 during these eight frames.
  for (int x = 320; x < 400; x += 10) {
    tw.pointer().Move({static_cast<float>(x), 300});
    tw.Step();
  }
  EXPECT_FLOAT_EQ(picture.color.a, 1);
  tw.pointer().Up({400, 300});
  tw.StepSeconds(2);
  EXPECT_FLOAT_EQ(picture.color.a, 1) << "with no finger on the screen there is nothing to hide";
}

TEST(TapIndicatorTest, DestroySelfRemovesTheMarker) {
  TestWorld tw;
  GameObject& marker = tw->CreateObject("Marker");
  // A Ref turns false once its object is destroyed. Destruction takes effect with the frame, hence
  // the step before the check.
  const Ref<GameObject> handle(marker);
  marker.AddComponent<TapIndicator>().DestroySelf();
  tw.Step();
  EXPECT_FALSE(handle);
}

TEST(CanvasRotationTest, TurnsItsForwardToTheCameraEveryFrame) {
  TestWorld tw;
  GameObject& cam = tw->CreateObject("Main Camera");
  cam.SetTag("MainCamera");
  cam.AddComponent<Camera>();
  cam.transform().SetPosition({0, 10, -10});
  GameObject& label = tw->CreateObject("Label");
  label.transform().SetPosition({3, 1, 20});
  label.AddComponent<CanvasRotation>();
  // The first position is where the camera already stands and the second moves it, so a label that
  // turned only once would fail the second pass. A dot product of 1 between unit vectors means the
  // same direction.
  for (const Vec3 at : {Vec3{0, 10, -10}, Vec3{-6, 4, 5}}) {
    cam.transform().SetPosition(at);
    tw.Step();
    const Vec3 toCamera = glm::normalize(at - label.transform().position());
    EXPECT_NEAR(glm::dot(label.transform().forward(), toCamera), 1, 1e-4f);
  }
}

TEST(SetOffHintTest, DemonstratesUntilHiddenThenFadesAway) {
  TestWorld tw;
  GameObject& root = tw->CreateObject("Hint");
  // The root stays inactive while it is assembled, so the hint first runs with its hand and group
  // already set.
  root.SetActive(false);
  auto& group = root.AddComponent<CanvasGroup>();
  auto& hint = root.AddComponent<SetOffHint>();
  UiRect& hand = testing::MakeElement(tw.world(), "Hand", &root.transform());
  hint.hand = Ref<UiRect>(hand);
  hint.group = Ref<CanvasGroup>(group);
  root.SetActive(true);
  // The hand's position is sampled over two seconds and the peak is kept, since where it stands on
  // the last frame depends on the demonstration's phase.
  float furthest = 0;
  for (int frame = 0; frame < 120; ++frame) {
    tw.Step();
    furthest = std::max(furthest, hand.anchoredPosition().x);
  }
  EXPECT_NEAR(furthest, hint.dragDistance, 1) << "the hand drags to the right";
  hint.Hide();
  // The fade is caught halfway at 0.15 s; by 0.35 s it must be over and the root switched off.
  tw.StepSeconds(0.15);
  EXPECT_GT(group.alpha, 0);
  EXPECT_LT(group.alpha, 1);
  tw.StepSeconds(0.2);
  EXPECT_FALSE(root.activeSelf());
}

}  // namespace
}  // namespace sr
