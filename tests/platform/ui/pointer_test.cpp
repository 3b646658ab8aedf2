/*
 * Covers how pointer input reaches the UI, in three fixtures. The first mostly calls Raycast
 * directly to see which graphic is on top at a point; the other two queue pointer events, step
 * frames and collect what buttons and a slider report to their listeners. Queued events act only
 * when a frame runs, so the place of each Step decides whether press, move and release arrive in
 * separate frames or together. On the 1080x1920 screen the canvas scale is 1, so layout units
 * equal pixels.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/slider.h"
#include "ui_test_world.h"

namespace sr {
namespace {

using testing::RectLayout;
using testing::UiWorld;

// Two overlapping 400×400 squares at the screen's centre (reference 1080×1920 screen):
// "back" added first, "front" second, so front is drawn last and sits on top.
class UiHitTest : public ::testing::Test {
 protected:
  // Back covers x 240 to 640 and front 440 to 840, so 540 lies in both and 290 in back alone.
  UiHitTest()
      : back(
            w.MakeImage("back", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400}, {-100, 0}})),
        front(w.MakeImage("front",
                          {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400}, {100, 0}})) {
    w.Step();
  }
  Graphic* At(Vec2 p) { return w.ui().Raycast(p); }

  // Declared before the images because members are initialised in this order and the constructor
  // builds both images through w.
  UiWorld w;
  Image& back;
  Image& front;
  const Vec2 overlap{540, 960};
  const Vec2 backOnly{540 - 250, 960};
};

TEST_F(UiHitTest, LaterSiblingIsHitFirst) {
  EXPECT_EQ(At(overlap), &front);
  EXPECT_EQ(At(backOnly), &back);
  EXPECT_EQ(At({10, 10}), nullptr);
}

TEST_F(UiHitTest, SiblingOrderDecidesAfterReordering) {
  // No frame runs before the next Raycast, so hit testing has to see the new order without waiting
  // for a Step.
  front.transform().SetAsFirstSibling();
  EXPECT_EQ(At(overlap), &back);
  // Drawing follows the same order: back's quad comes after front's.
  w.Step();
  // Back is now last. Its left edge is at 240 and front's at 440, which tells the two equal
  // squares apart.
  const auto& quads = w.ui().drawList().quads;
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_NEAR(quads[0].origin.x, 540 + 100 - 200, 0.01f);
  EXPECT_NEAR(quads[1].origin.x, 540 - 100 - 200, 0.01f);
}

TEST_F(UiHitTest, ChildIsOverItsParentEvenWhenParentIsLaterSibling) {
  Image& child = w.MakeImage("child", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 50}, {0, 0}},
                             &back.transform());
  // Back now covers front. The child spans x 415 to 465, so it is hit at 440 and missed at 540,
  // where back itself answers.
  back.transform().SetAsLastSibling();
  EXPECT_EQ(At({540 - 100, 960}), &child);
  EXPECT_EQ(At(overlap), &back);
}

TEST_F(UiHitTest, NonTargetsHiddenAndBlockedGraphicsLetThePointerThrough) {
  front.raycastTarget = false;
  EXPECT_EQ(At(overlap), &back);
  front.raycastTarget = true;
  front.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
  EXPECT_EQ(At(overlap), &back);
  // The group on front is still in place, so with back off nothing is left to hit.
  back.gameObject().SetActive(false);
  EXPECT_EQ(At(overlap), nullptr);
}

TEST_F(UiHitTest, ZeroScaleIsNotHit) {
  front.transform().SetLocalScale({0, 0, 0});
  EXPECT_EQ(At(overlap), &back);
}

TEST_F(UiHitTest, HigherSortingOrderCanvasIsHitFirst) {
  GameObject& overlay = w.world().CreateObject("Overlay");
  overlay.AddComponent<UiRect>();
  Canvas& top = overlay.AddComponent<Canvas>();
  // Stretched over its whole canvas, so it covers the overlap point and the sorting order alone
  // decides the hit.
  Image& cover =
      w.MakeImage("cover", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, &overlay.transform());
  top.sortingOrder = -1;
  EXPECT_EQ(At(overlap), &front);
  top.sortingOrder = 1;
  EXPECT_EQ(At(overlap), &cover);
}

TEST_F(UiHitTest, PointerOverUiFollowsThePointer) {
  w.pointer().Move(overlap);
  w.Step();
  EXPECT_TRUE(w.ui().PointerOverUi());
  w.pointer().Move({5, 5});
  w.Step();
  EXPECT_FALSE(w.ui().PointerOverUi());
}

// A button at the centre and one below it; taps are scripted across frames.
class UiButtonClicks : public ::testing::Test {
 protected:
  UiButtonClicks() {
    Image& a = w.MakeImage("A", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 100}, {0, 0}});
    Image& b = w.MakeImage("B", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 100}, {0, -300}});
    buttonA = &a.gameObject().AddComponent<Button>();
    buttonB = &b.gameObject().AddComponent<Button>();
    buttonA->onClick.AddListener([this] { clicks.push_back("A"); });
    buttonB->onClick.AddListener([this] { clicks.push_back("B"); });
    w.Step();
  }
  UiWorld w;
  Button* buttonA;
  Button* buttonB;
  std::vector<std::string> clicks;
  const Vec2 onA{540, 960}, onB{540, 660}, nowhere{50, 50};
};

TEST_F(UiButtonClicks, ClickComesOnReleaseOverTheSameButton) {
  w.pointer().Down(onA);
  w.Step();
  EXPECT_TRUE(clicks.empty());
  EXPECT_TRUE(buttonA->pressed());
  // This is (640, 980), still inside A, which spans x 390 to 690 and y 910 to 1010.
  w.pointer().Move(onA + Vec2(100, 20));
  w.Step();
  w.pointer().Up(onA + Vec2(100, 20));
  w.Step();
  EXPECT_EQ(clicks, std::vector<std::string>{"A"});
  EXPECT_FALSE(buttonA->pressed());
}

struct Gesture {
  const char* name;
  Vec2 down, up;
  std::vector<std::string> clicks;
};
void PrintTo(const Gesture& c, std::ostream* os) {
  *os << c.name;
}

class UiButtonGesture : public UiButtonClicks, public ::testing::WithParamInterface<Gesture> {};

TEST_P(UiButtonGesture, ClicksOnlyWhenPressAndReleaseShareAButton) {
  const Gesture& g = GetParam();
  w.pointer().Down(g.down);
  w.Step();
  // The move gets a frame of its own, so the pointer has already reached the new place when the
  // release comes.
  w.pointer().Move(g.up);
  w.Step();
  w.pointer().Up(g.up);
  w.Step();
  EXPECT_EQ(clicks, g.clicks) << g.name;
}

INSTANTIATE_TEST_SUITE_P(Table, UiButtonGesture,
                         ::testing::Values(Gesture{"A to A", {540, 960}, {600, 950}, {"A"}},
                                           Gesture{"A to B", {540, 960}, {540, 660}, {}},
                                           Gesture{"A to nowhere", {540, 960}, {50, 50}, {}},
                                           Gesture{"nowhere to A", {50, 50}, {540, 960}, {}},
                                           Gesture{"B to B", {540, 660}, {540, 660}, {"B"}}),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (ch == ' ') ch = '_';
                           return name;
                         });

TEST_F(UiButtonClicks, TapWithinOneFrameClicks) {
  w.pointer().Down(onB);
  // Both events are still queued when the frame starts and are played in order within it.
  w.pointer().Up(onB);
  w.Step();
  EXPECT_EQ(clicks, std::vector<std::string>{"B"});
}

TEST_F(UiButtonClicks, NotInteractableSwallowsTheTapWithoutClicking) {
  buttonA->interactable = false;
  w.Tap(onA);
  EXPECT_TRUE(clicks.empty());
  w.Step();
  // The pointer still rests on A, which counts as UI under it even while not interactable.
  EXPECT_TRUE(w.ui().PointerOverUi());
  buttonA->interactable = true;
  // The button itself is on again, so this time the group alone holds the click back.
  buttonA->gameObject().AddComponent<CanvasGroup>().interactable = false;
  w.Tap(onA);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(UiButtonClicks, ButtonWithinAChildGraphicTakesTheHit) {
  Image& icon = w.MakeImage("icon", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {60, 60}, {0, 0}},
                            &buttonA->transform());
  w.Step();
  // The icon has no Button of its own, so the click has to find its way up to the parent's.
  ASSERT_EQ(w.ui().Raycast(onA), &icon);
  w.Tap(onA);
  EXPECT_EQ(clicks, std::vector<std::string>{"A"});
}

TEST_F(UiButtonClicks, ListenerOfADestroyedOwnerIsSkipped) {
  GameObject& listener = w.world().CreateObject("listener");
  UiRect& owner = listener.AddComponent<UiRect>();
  buttonA->onClick.AddListener(owner, [this] { clicks.push_back("owned"); });
  w.Tap(onA);
  EXPECT_EQ(clicks, (std::vector<std::string>{"A", "owned"}));
  // Ends the owner while the button lives on; the next tap adds A but no second owned.
  w.world().DestroyImmediate(listener);
  w.Tap(onA);
  EXPECT_EQ(clicks, (std::vector<std::string>{"A", "owned", "A"}));
}

TEST_F(UiButtonClicks, PressedButtonDrawsTinted) {
  w.pointer().Down(onA);
  w.Step();
  const auto& quads = w.ui().drawList().quads;
  ASSERT_EQ(quads.size(), 2u);
  // A was made first, so its quad comes first; B's keeps full red, which shows that the tint stays
  // with the pressed button.
  EXPECT_FLOAT_EQ(quads[0].color.r, buttonA->pressedColor.r);
  EXPECT_FLOAT_EQ(quads[1].color.r, 1);
  EXPECT_FLOAT_EQ(buttonA->target()->color.r, 1);  // its own colour is untouched
}

// A 1000-unit slider track centred on the screen, with fill and handle.
class UiSliderDrag : public ::testing::Test {
 protected:
  UiSliderDrag() {
    Image& track =
        w.MakeImage("slider", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 60}, {0, 0}});
    slider = &track.gameObject().AddComponent<Slider>();
    UiRect& fillArea =
        w.MakeRect("fill area", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, &track.transform());
    fill =
        &w.MakeRect("fill", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, &fillArea.transform());
    fill->gameObject().AddComponent<Image>();
    UiRect& handleArea = w.MakeRect("handle area", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
                                    &track.transform());
    handle = &w.MakeRect("handle", {{0, 0}, {0, 1}, {0.5f, 0.5f}, {40, 0}, {0, 0}},
                         &handleArea.transform());
    handle->gameObject().AddComponent<Image>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    // With this range a point t along the track means 1 + 2t, so 0.25 is 1.5.
    slider->minValue = 1;
    slider->maxValue = 3;
    // Connected before the first frame, so a notification from the initial clamping would show up
    // in values.
    slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
    w.Step();
  }
  // The track is 1000 wide and centred on 1080, so it starts at x 40.
  Vec2 At(float t) const { return {40 + 1000 * t, 960}; }

  UiWorld w;
  Slider* slider;
  UiRect* fill;
  UiRect* handle;
  std::vector<float> values;
};

TEST_F(UiSliderDrag, DragNotifiesEachNewValue) {
  EXPECT_FLOAT_EQ(slider->value(), 1);  // clamped into range on enable, without a notification
  EXPECT_TRUE(values.empty());
  w.pointer().Down(At(0.25f));
  w.Step();
  w.pointer().Move(At(0.5f));
  w.Step();
  // The same spot again must add nothing, which is why four queued positions give three values.
  w.pointer().Move(At(0.5f));
  w.Step();
  // A t of 2 would mean 5, which is held at the maximum of 3.
  w.pointer().Move(At(2.0f));  // past the end
  w.Step();
  w.pointer().Up(At(2.0f));
  w.Step();
  ASSERT_EQ(values.size(), 3u);
  EXPECT_NEAR(values[0], 1.5f, 1e-4f);
  EXPECT_NEAR(values[1], 2.0f, 1e-4f);
  EXPECT_NEAR(values[2], 3.0f, 1e-4f);
  EXPECT_FLOAT_EQ(slider->value(), 3);
}

TEST_F(UiSliderDrag, FillAndHandleFollowTheValue) {
  // (1.5 - 1) / 2 is 0.25 of the track, so 250 units.
  slider->SetValue(1.5f);
  w.Step();
  EXPECT_NEAR(fill->screenRect().width(), 250, 0.01f);
  EXPECT_NEAR(handle->screenRect().center().x, 40 + 250, 0.01f);
  slider->direction = SliderDirection::RightToLeft;
  // This is 0.75 of the range, measured from the right end: 1040 - 750 = 290, where the fill
  // begins and the handle sits.
  slider->SetValue(2.5f);
  w.Step();
  EXPECT_NEAR(fill->screenRect().min.x, 40 + 250, 0.01f);
  EXPECT_NEAR(fill->screenRect().width(), 750, 0.01f);
  EXPECT_NEAR(handle->screenRect().center().x, 40 + 250, 0.01f);
}

TEST_F(UiSliderDrag, SettingValuesNotifiesOnlyChanges) {
  slider->SetValue(2);
  slider->SetValue(2);
  slider->SetValueWithoutNotify(2.5f);
  // Clamped to 3, which differs from the silent 2.5 and so is reported. With whole numbers on, 1.4
  // then rounds to 1.
  slider->SetValue(99);
  slider->wholeNumbers = true;
  slider->SetValue(1.4f);
  EXPECT_EQ(values, (std::vector<float>{2, 3, 1}));
}

TEST_F(UiSliderDrag, NotInteractableIgnoresDrag) {
  slider->interactable = false;
  w.pointer().Down(At(0.75f));
  w.Step();
  w.pointer().Up(At(0.75f));
  w.Step();
  EXPECT_TRUE(values.empty());
}

}  // namespace
}  // namespace sr
