/*
 * Builds the banner that names a coming track piece and says what it does. BuildPieceHints puts a
 * PieceHints component on a full-screen rectangle, gives it the table of lessons, and stores Refs
 * to the banner, its group and its two empty captions for the component to use.
 */
#include "content/ui/piece_hint_banner.h"

#include "content/level/track_templates.h"
#include "content/ui/ui_parts.h"
#include "game/ui/piece_hints.h"
#include "platform/core/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace sr {
namespace {

using namespace ui_palette;

constexpr Vec2 kBottom{0.5f, 0};

// The order is the stored bits' and, for pieces side by side, the order they are taught in:
// a blade's sweep before the barriers it sweeps, a ramp before the water it crosses.
std::vector<PieceLesson> Lessons() {
  // Moving or inserting a row shifts the stored bits of the rows after it, so saved progress would
  // count for other lessons. The last field lists the template indices a lesson covers: the three
  // gap layouts share one.
  return {
      {"blade", "Here comes a blade", "It sweeps the barriers out of your way", {kBladeIndex}},
      {"jump_ramp", "Take the jump ramp", "It throws you over the water", {kJumpRampIndex}},
      {"ramp", "Run up the ramp", "It carries you over the water", {kRampIndex}},
      {"obstacle", "Steer around the barriers", "Each knocks plates off your fuller hand",
       {kObstacleIndex}},
      {"gap", "Keep out of the water", "Every moment over it costs a plate",
       {kLeftGapIndex, kRightGapIndex, kBothGapsIndex}},
  };
}

}  // namespace

PieceHints& BuildPieceHints(World& world, Transform& screen) {
  UiRect& root = FullScreen(world, "PieceHints", screen);
  auto& hints = root.gameObject().AddComponent<PieceHints>();
  hints.lessons = Lessons();

  // Spans y 215 to 445, inside the lowest quarter (480) of the 1920 reference height.
  UiRect& banner = CreateUiRect(root.transform(), "Banner", kBottom, {980, 230}, {0, 330});
  auto& group = banner.gameObject().AddComponent<CanvasGroup>();
  // Touches pass through the banner to the track, so a hint never interrupts steering.
  group.blocksRaycasts = false;
  group.alpha = 0;
  Paint(banner, {kInk.r, kInk.g, kInk.b, 0.82f}, 56);
  UiRect& line = CreateUiRect(banner.transform(), "Line", {0.5f, 1}, {920, 110}, {0, -75});
  UiRect& under = CreateUiRect(banner.transform(), "Detail", {0.5f, 0}, {920, 80}, {0, 62});
  hints.text = Ref<Text>(Caption(world, line.transform(), "", 62, kGold, 3));
  Text& detail = Caption(world, under.transform(), "", 46, kWhite);
  detail.bold = false;
  hints.detail = Ref<Text>(detail);
  hints.banner = Ref<GameObject>(banner.gameObject());
  hints.group = Ref<CanvasGroup>(group);
  return hints;
}

}  // namespace sr
