/*
 * Runs the title panel's show and hide animations frame by frame and compares the elements' live
 * values with written timelines. The fixture builds the panel inactive with its elements assigned;
 * a test then enables, hides or disables it and calls Start on the stopwatch straight away,
 * because sample times count from that trigger. Follow steps the world to each time and checks the
 * listed elements against their legs. The stopwatch cannot run back, so times have to rise until
 * Start is called again.
 */
#include "game/ui/loader_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ui_test_support.h"

namespace sr {
namespace {

using testing::FollowsLeg;
using testing::Leg;

// The title panel, switched off, with its elements as the scene authors them. The bands
// start at different heights: both must end where the first one started.
class LoaderPanelTest : public ::testing::Test {
 protected:
  // The object is switched off before the component is added, so the show does not run while the
  // references are still empty. The final step gives the world a frame before a test enables the
  // panel.
  LoaderPanelTest() {
    World& world = tw.world();
    GameObject& object = world.CreateObject("MainMenuPanel");
    object.SetActive(false);
    panel = &object.AddComponent<LoaderPanel>();
    Transform* root = &object.transform();
    background = &testing::MakeImage(world, "Background", root, {0.2f, 0.5f, 0.9f, 1});
    glow = &testing::MakeImage(world, "Glow", root, {1, 1, 0.8f, 1});
    band1 = &testing::MakeElement(world, "BGBottom1", root);
    band1->SetAnchoredPosition({0, 100});
    band2 = &testing::MakeElement(world, "BGBottom2", root);
    // Both numbers differ from the first band's, so a test can tell a purely vertical move (x
    // stays 7) from a copied position, and a shared end height from each band's own.
    band2->SetAnchoredPosition({7, 40});
    name = &testing::MakeElement(world, "GameName", root);
    name->transform().SetLocalScale(Vec3(50));
    play = &testing::MakeElement(world, "PlayButton", root);
    settings = &testing::MakeElement(world, "SettingsButton", root);
    panel->Background = Ref<Image>(*background);
    panel->Glow = Ref<Image>(*glow);
    panel->BGBottom1 = Ref<UiRect>(*band1);
    panel->BGBottom2 = Ref<UiRect>(*band2);
    panel->GameName = Ref<UiRect>(*name);
    panel->PlayButton = Ref<UiRect>(*play);
    panel->SettingsButton = Ref<UiRect>(*settings);
    tw.Step();
  }

  // The value is a function, so one list can be sampled at many times. The functions capture the
  // fixture and must not outlive it; the name only labels failures.
  struct Element {
    const char* name;
    std::function<float()> value;
    Leg leg;
  };

  // Each step begins when the longest tween of the step before it ends: 0.4, then 0.4 + 1.0 = 1.4,
  // then 1.4 + 0.4 = 1.8. The slip grows by one frame per step. The bands start 1000 below their
  // authored heights, 100 - 1000 = -900 and 40 - 1000 = -960, yet both end at 100.
  std::vector<Element> ShowTimeline() {
    return {
        {"Background", [this] { return background->color.a; }, {0, 1, Ease::OutQuad, 0, 0.4}},
        {"SettingsButton",
         [this] { return testing::ScaleOf(*settings); },
         {0, 1, Ease::InOutBack, 0.4, 0.4, 1}},
        {"GameName",
         [this] { return testing::ScaleOf(*name); },
         {0, 50, Ease::OutBounce, 0.4, 1.0, 1}},
        {"Glow", [this] { return glow->color.a; }, {0, 1, Ease::OutQuad, 1.4, 0.4, 2}},
        {"BGBottom1",
         [this] { return band1->anchoredPosition().y; },
         {-900, 100, Ease::OutQuad, 1.4, 0.4, 2}},
        {"BGBottom2",
         [this] { return band2->anchoredPosition().y; },
         {-960, 100, Ease::OutQuad, 1.4, 0.4, 2}},
        {"PlayButton",
         [this] { return testing::ScaleOf(*play); },
         {0, 1, Ease::OutBounce, 1.8, 0.4, 3}},
    };
  }

  // From the fully shown title: bands at 100, name at 50.
  std::vector<Element> HideTimeline() {
    // The begin times add up as in the show: 0.4, 0.8, then 0.8 + 1.0 = 1.8, because the name
    // takes a full second. Both bands now start level, so both end at 100 - 1000 = -900.
    return {
        {"SettingsButton",
         [this] { return testing::ScaleOf(*settings); },
         {1, 0, Ease::InBack, 0, 0.4}},
        {"PlayButton", [this] { return testing::ScaleOf(*play); }, {1, 0, Ease::InBack, 0, 0.4}},
        {"Glow", [this] { return glow->color.a; }, {1, 0, Ease::OutQuad, 0.4, 0.4, 1}},
        {"BGBottom1",
         [this] { return band1->anchoredPosition().y; },
         {100, -900, Ease::OutQuad, 0.4, 0.4, 1}},
        {"BGBottom2",
         [this] { return band2->anchoredPosition().y; },
         {100, -900, Ease::OutQuad, 0.4, 0.4, 1}},
        {"GameName",
         [this] { return testing::ScaleOf(*name); },
         {50, 0, Ease::InBack, 0.8, 1.0, 2}},
        {"Background", [this] { return background->color.a; }, {1, 0, Ease::OutQuad, 1.8, 0.4, 3}},
    };
  }

  // Elements are also checked before their leg begins and after it ends, where the expected value
  // is clamped to the start or end, so a tween that runs early or late fails too.
  void Follow(const std::vector<Element>& timeline, const std::vector<double>& times) {
    for (double t : times) {
      clock.RunTo(t);
      for (const Element& e : timeline) EXPECT_TRUE(FollowsLeg(e.value(), e.leg, t)) << e.name;
    }
  }

  // The last leg ends at 1.8 + 0.4 = 2.2 s, or 2.25 s with its three frames of slip, so 2.5 s is
  // past the whole show.
  void ShowFully() {
    panel->gameObject().SetActive(true);
    clock.Start();
    clock.RunTo(2.5);
  }

  TestWorld tw;
  // Declared after the world because it keeps a reference to it.
  testing::Stopwatch clock{tw};
  LoaderPanel* panel = nullptr;
  Image* background = nullptr;
  Image* glow = nullptr;
  UiRect* band1 = nullptr;
  UiRect* band2 = nullptr;
  UiRect* name = nullptr;
  UiRect* play = nullptr;
  UiRect* settings = nullptr;
};

const std::vector<double> kShowTimes = {0.1, 0.2, 0.3, 0.5, 0.6, 0.7, 0.9, 1.0, 1.2,
                                        1.5, 1.6, 1.7, 1.9, 2.0, 2.1, 2.3, 2.5};

TEST_F(LoaderPanelTest, ShowBuildsTheTitleInFourChainedSteps) {
  panel->gameObject().SetActive(true);
  clock.Start();
  EXPECT_FLOAT_EQ(background->color.b, 0.9f) << "only the alpha is reset";
  Follow(ShowTimeline(), {0.1, 0.2, 0.3, 0.5, 0.6, 0.7, 0.9});
  panel->gameObject().SetActive(true);  // a second enabling without a disable is no enabling
  // The clock is not restarted here, so a show begun again by the second enabling would put the
  // background back into its fade and fail.
  Follow(ShowTimeline(), {1.0, 1.2, 1.5, 1.6, 1.7, 1.9, 2.0, 2.1, 2.3, 2.5});
  EXPECT_FLOAT_EQ(band2->anchoredPosition().x, 7) << "bands move only up and down";
}

TEST_F(LoaderPanelTest, HideTakesItApartInFiveStepsAndSwitchesThePanelOff) {
  ShowFully();
  panel->Hide();
  clock.Start();
  Follow(HideTimeline(), {0.1, 0.2, 0.3, 0.5, 0.6, 0.7, 0.9, 1.0, 1.3, 1.6, 1.7, 1.9, 2.0, 2.1});
  EXPECT_TRUE(panel->gameObject().activeSelf());
  // The background's leg ends by 2.25 s at the latest, so the panel is still on at 2.1 s and off
  // at 2.3 s.
  clock.RunTo(2.3);
  EXPECT_FALSE(panel->gameObject().activeSelf());
  // Switching off ran Hide once more, on the invisible panel: the bands go a further 1000 down.
  clock.RunTo(5);
  // Each hide moves the bands from where they are: 100 to -900, then -900 to -1900.
  EXPECT_FLOAT_EQ(band1->anchoredPosition().y, -1900);
  EXPECT_FLOAT_EQ(band2->anchoredPosition().y, -1900);
  EXPECT_FALSE(panel->gameObject().activeSelf());
}

TEST_F(LoaderPanelTest, SwitchingOffDirectlyHidesWithoutAShow) {
  ShowFully();
  panel->gameObject().SetActive(false);
  clock.Start();
  // One sample falls in each of the four steps. They match the timeline of a called Hide, so the
  // tweens go on although the panel is already inactive.
  Follow(HideTimeline(), {0.2, 0.6, 1.3, 2.0});
  clock.RunTo(2.5);
  EXPECT_FLOAT_EQ(background->color.a, 0);
  EXPECT_FLOAT_EQ(band1->anchoredPosition().y, -900);
  EXPECT_FALSE(panel->gameObject().activeSelf());
}

// The later elements stay at the values the show gave them at its start, because the step after
// the broken one never begins.
TEST_F(LoaderPanelTest, AMissingGameNameStopsTheRestOfTheShow) {
  panel->GameName = {};
  panel->gameObject().SetActive(true);
  clock.Start();
  clock.RunTo(3);
  EXPECT_FLOAT_EQ(background->color.a, 1);
  EXPECT_FLOAT_EQ(testing::ScaleOf(*settings), 1) << "the step's other tween still runs";
  EXPECT_FLOAT_EQ(glow->color.a, 0);
  EXPECT_FLOAT_EQ(band1->anchoredPosition().y, -900);
  EXPECT_FLOAT_EQ(band2->anchoredPosition().y, -960);
  EXPECT_FLOAT_EQ(testing::ScaleOf(*play), 0);
}

TEST_F(LoaderPanelTest, WithReducedMotionTheTitleSnapsToSizeWithoutBouncing) {
  tw.store().SetInt("reducedMotion", 1);
  panel->gameObject().SetActive(true);
  clock.Start();
  float largestName = 0;
  // The time grows by one frame per pass, so an in-between scale lasting a single frame would be
  // caught.
  for (double t = 0; t <= 2.5; t += 1 / 60.0) {
    clock.RunTo(t);
    largestName = std::max(largestName, testing::ScaleOf(*name));
    const float s = testing::ScaleOf(*settings);
    EXPECT_TRUE(s == 0 || s == 1) << "the settings control grows at " << t << " s: " << s;
  }
  EXPECT_FLOAT_EQ(largestName, 50) << "no overshoot";
  EXPECT_FLOAT_EQ(testing::ScaleOf(*play), 1);
  EXPECT_FLOAT_EQ(glow->color.a, 1) << "the fades still run";

  panel->Hide();
  clock.Start();
  // Only the two fades of 0.4 s still take time, about 0.8 s together, while the animated hide
  // needs at least 2.2 s.
  clock.RunTo(1.5);
  EXPECT_FALSE(panel->gameObject().activeSelf()) << "the steps that moved are instant";
}

}  // namespace
}  // namespace sr
