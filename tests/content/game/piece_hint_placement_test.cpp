/*
 * Plays level 2 on phone-sized screens and checks that the hint banner sits below the runner's
 * feet yet clear of the bottom edge. Each case sets the screen and the stored level before the
 * game starts, fills both hands, waits for the camera and only then shows the banner. Both heights
 * are compared in screen pixels, with y growing upwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/game/game_content.h"
#include "game/stacks/stack_controller.h"
#include "game/stacks/stack_manager.h"
#include "game/ui/piece_hints.h"
#include "platform/render/camera.h"
#include "platform/testing/shared_ui_assets.h"
#include "platform/testing/test_world.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "game_start.h"

namespace sr {
namespace {

struct PlacementCase {
  std::string name;
  int width;
  int height;
  int platesPerHand;
};
std::ostream& operator<<(std::ostream& os, const PlacementCase& c) { return os << c.name; }

class PieceHintPlacement : public ::testing::TestWithParam<PlacementCase> {};

// The level of an obstacle course in play, on a phone's screen; the camera draws back as the
// stacks grow.
TEST_P(PieceHintPlacement, TheBannerStaysBelowTheRunner) {
  const PlacementCase& c = GetParam();
  GameContent content;
  TestWorld tw;
  UiSystem ui{tw.world(), testing::SharedUiAssets()};
  tw.renderer().screen().SetSize(c.width, c.height);
  tw.store().SetInt("levelCount", 2);
  testing::StartTheGame(content, tw);
  tw.Tap({c.width * 0.5f, c.height * 0.3f});
  tw.Step();
  const StackManager& rules = *tw->FindObjectOfType<StackManager>();
  // Tops each hand up to the case's count: a hand holding 10 gets 490 more for the 500 case and
  // none for the 10 case.
  for (StackController* hand : {rules.rightStack.get(), rules.leftStack.get()})
    hand->StackInstant(c.platesPerHand - static_cast<int>(hand->plates.size()), true);
  tw.StepSeconds(5);  // the camera settles on its offset for the stacks

  PieceHints& hints = *tw->FindObjectOfType<PieceHints>();
  // Switched on by hand, so the test need not bring a hint about; the frame after it lets the
  // layout place the banner.
  hints.banner->SetActive(true);
  tw.Step();
  const float bannerTop = hints.banner->GetComponent<UiRect>()->screenRect().max().y;
  const Camera& camera = *Camera::main();
  const Vec3 feet = hints.runner->transform().position();
  const float feetOnScreen = camera.WorldToScreenPoint(feet).y;
  // The margin scales with the screen: 0.03 of 960 is 28.8 pixels, of 1920 it is 57.6.
  EXPECT_GT(feetOnScreen, bannerTop + 0.03f * c.height) << c.name;
  EXPECT_GT(bannerTop, 0.1f * c.height) << c.name << ": up where a thumb leaves it readable";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, PieceHintPlacement,
    ::testing::ValuesIn(std::vector<PlacementCase>{
        {"small_phone", 540, 960, 10},
        {"small_phone_tall_stacks", 540, 960, 500},
        {"large_phone", 1080, 1920, 10},
        {"large_phone_tall_stacks", 1080, 1920, 500},
    }),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace sr
