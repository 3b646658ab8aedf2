#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "content/game/game_content.h"
#include "game/flow/level_manager.h"
#include "game_start.h"
#include "platform/testing/shared_ui_assets.h"
#include "platform/testing/test_world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace sr {
namespace {

struct Ending {
  const char* name;
  bool won;
  int width, height;
};

void PrintTo(const Ending& e, std::ostream* out) {
  *out << e.name << " at " << e.width << "x" << e.height;
}

// The widgets along the top of the gameplay screen.
constexpr const char* kTopOfScreen[] = {"LevelLabel", "ProgressBar",       "ThisLevel",
                                        "NextLevel",  "HudSettingsButton", "Coin Counter"};

class EndPanelView : public ::testing::TestWithParam<Ending> {
 protected:
  UiRect& Rect(const char* name) {
    GameObject* object = tw->FindObject(name);
    EXPECT_NE(object, nullptr) << name;
    return *object->GetComponent<UiRect>();
  }
  // Drawn at all: switched on, at some size, and not faded out by a group above it.
  static bool Shows(const UiRect& rect) {
    if (!rect.gameObject().activeInHierarchy() || rect.transform().lossyScale().x <= 0)
      return false;
    for (const Transform* t = &rect.transform(); t; t = t->parent())
      if (const CanvasGroup* group = t->gameObject().GetComponent<CanvasGroup>();
          group && group->alpha <= 0)
        return false;
    return true;
  }
  static bool Overlap(const sr::Rect& a, const sr::Rect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
  }

  GameContent content;
  TestWorld tw;
  UiSystem ui{tw.world(), testing::SharedUiAssets()};
};

// From the moment the panel comes until its entrance is over, frame by frame: wherever its
// card, ribbon or stars are, nothing of the top of the gameplay screen shows beneath them.
// The level label and bar, which the panel's own caption replaces, are gone; the gear and the
// coin counter, where the reward lands, stay in sight.
TEST_P(EndPanelView, NothingAtTheTopOfTheScreenShowsUnderThePanel) {
  const Ending& e = GetParam();
  tw.renderer().screen().SetSize(e.width, e.height);
  testing::StartTheGame(content, tw);
  if (HasFatalFailure()) return;
  LevelManager& level = LevelManager::Instance();
  level.state = LevelState::Playing;
  if (e.won)
    level.EnterLevelEnd();
  else
    level.LoseGame();
  GameObject* panel = tw->FindObject(e.won ? "LevelCompletePanel" : "LevelFailedPanel");
  ASSERT_NE(panel, nullptr);
  for (int frame = 0; frame < 300 && !panel->activeInHierarchy(); ++frame) tw.Step();
  ASSERT_TRUE(panel->activeInHierarchy());

  // Found within the panel: the other panels have parts of the same names.
  const auto part = [panel](const char* name) {
    Transform* found = panel->transform().FindDescendant(name);
    EXPECT_NE(found, nullptr) << name;
    return found->gameObject().GetComponent<UiRect>();
  };
  std::vector<UiRect*> covers{part("Ribbon"), part("Background")};
  std::vector<UiRect*> ribbonParts;
  covers[0]->gameObject().GetComponentsInChildren(ribbonParts);
  for (UiRect* star : ribbonParts)
    if (star->gameObject().name() == "Star") covers.push_back(star);
  EXPECT_EQ(covers.size(), e.won ? 5u : 2u) << "the win panel's ribbon carries three stars";

  std::set<std::string> reported;
  for (int frame = 0; frame <= 120; ++frame, tw.Step())
    for (const char* name : kTopOfScreen) {
      const UiRect& widget = Rect(name);
      if (!Shows(widget)) continue;
      for (const UiRect* cover : covers)
        if (Shows(*cover) && Overlap(widget.screenRect(), cover->screenRect()) &&
            reported.insert(std::string(name) + cover->gameObject().name()).second)
          ADD_FAILURE() << name << " shows under the panel's " << cover->gameObject().name() << ", "
                        << frame << " frames after the panel came";
    }
  for (const char* name : {"LevelLabel", "ProgressBar", "ThisLevel", "NextLevel"})
    EXPECT_FALSE(Shows(Rect(name))) << name;
  EXPECT_TRUE(Shows(Rect("HudSettingsButton")));
  EXPECT_TRUE(Shows(Rect("Coin Counter")));
}

const Ending kEndings[] = {{"win", true, 540, 960},   {"win", true, 1080, 1920},
                           {"loss", false, 540, 960}, {"loss", false, 1080, 1920},
                           {"win", true, 1170, 2532}, {"loss", false, 1170, 2532}};

INSTANTIATE_TEST_SUITE_P(BothEndings, EndPanelView, ::testing::ValuesIn(kEndings),
                         [](const auto& info) {
                           return std::string(info.param.name) + "_" +
                                  std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace sr
