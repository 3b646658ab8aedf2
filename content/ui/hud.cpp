#include "content/ui/hud.h"

#include "content/ui/piece_hint_banner.h"
#include "content/ui/ui_parts.h"
#include "game/ui/canvas_rotation.h"
#include "game/ui/cursor_controller.h"
#include "game/ui/cursor_fade.h"
#include "game/ui/level_number.h"
#include "game/ui/score_slider.h"
#include "game/ui/set_off_hint.h"
#include "game/ui/tap_indicator.h"
#include "game/ui/ui_manager.h"
#include "platform/anim/clip_player.h"
#include "platform/core/world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace sr {
namespace {

using namespace ui_palette;

constexpr Vec2 kTop{0.5f, 1};
// Shared by the marker's growth and its fade, so both finish together and the marker is removed
// when it is fully transparent.
constexpr float kMarkerSeconds = 0.45f;  // a tap marker grows and fades, then goes

// Makes either a wide text label or a number on a disc. The height is fixed at 120, so a disc
// needs size 120 to be round, while the label passes 600. The flag for the next level picks the
// muted colour and a starting "2" in place of gold and "1".
LevelNumber& Number(World& world, Transform& parent, const char* name, Vec2 position, float size,
                    bool next, bool withText) {
  UiRect& rect = CreateUiRect(parent, name, kTop, {size, 120}, position);
  if (!withText) Paint(rect, next ? kMuted : kGold, 60, "circle");
  Text& text = Caption(world, rect.transform(), withText ? "Level 1" : next ? "2" : "1",
                       withText ? 80 : 72, kWhite, 4);
  auto& number = rect.gameObject().AddComponent<LevelNumber>();
  number.showWithText = withText;
  number.showNextLevel = next;
  number.textObject = Ref<Text>(text);
  return number;
}

// The level label over the level bar between the two levels' numbers, as one group that an
// end-of-level panel can fade out from under itself.
CanvasGroup& BuildLevelBar(World& world, Transform& parent, UIManager& manager) {
  GameObject& row = world.CreateObject("TopRow", &parent);
  row.AddComponent<UiRect>().Stretch();
  auto& group = row.AddComponent<CanvasGroup>();
  Transform& top = row.transform();
  Number(world, top, "LevelLabel", {0, -110}, 600, false, true);
  Slider& bar = Bar(world, "ProgressBar", top, kTop, {380, 44}, {0, -240}, {1, 1, 1, 0.35f}, kGold, 0);
  auto& score = bar.gameObject().AddComponent<ScoreSlider>();
  score.fillImage = bar.fillRect->gameObject().GetComponent<Image>();
  score.fillImage->type = ImageType::Filled;
  score.fillSpeed = 1;
  score.playerScoreText = Number(world, top, "ThisLevel", {-260, -240}, 120, false, false).textObject;
  score.opponentScoreText = Number(world, top, "NextLevel", {260, -240}, 120, true, false).textObject;
  manager.progressSlider = Ref<Slider>(bar);
  return group;
}

// The root stretches over the screen and its CanvasGroup covers the caption, ring and hand
// together, so the hint can be faded as one.
SetOffHint& BuildSetOffHint(World& world, Transform& parent) {
  GameObject& root = world.CreateObject("SetOffHint", &parent);
  root.AddComponent<UiRect>().Stretch();
  auto& group = root.AddComponent<CanvasGroup>();
  // The hint lies over the whole HUD and asks for a drag, so it must let presses through or it
  // would block the very gesture it shows.
  group.blocksRaycasts = false;
  auto& hint = root.AddComponent<SetOffHint>();
  hint.group = Ref<CanvasGroup>(group);

  UiRect& caption = CreateUiRect(root.transform(), "Caption", {0.5f, 0}, {900, 120}, {0, 820});
  Caption(world, caption.transform(), "Hold and drag right", 76, kWhite, 5);
  UiRect& ring = CreateUiRect(root.transform(), "Ring", {0.5f, 0}, {220, 220}, {-150, 600});
  hint.ring = Ref<Image>(Paint(ring, kWhite, 0, "ring"));
  // The fingertip is near the picture's top: the hand hangs below the pressed point.
  UiRect& hand = CreateUiRect(root.transform(), "Hand", {0.5f, 0}, {230, 230}, {-150, 520});
  Paint(hand, kWhite, 0, "hand").preserveAspect = true;
  hint.hand = Ref<UiRect>(hand);
  return hint;
}

// The function runs for each marker spawned, so the tweens start with that marker. It grows from
// 0.3 to 1.2 while its alpha falls from 0.8 to 0.
Template TapMarkerTemplate() {
  return {"TapMarker", [](GameObject& root) {
            auto& marker = root.AddComponent<TapIndicator>();
            auto& ring = root.AddComponent<SpriteRenderer>();
            ring.sprite = "ring";
            ring.pixelsPerUnit = 400;
            ring.color = {1, 1, 1, 0.8f};
            root.transform().SetLocalScale(Vec3(0.3f));
            World& world = root.world();
            world.tweens().Scale(root.transform(), 1.2f, kMarkerSeconds);
            world.tweens()
                .To<float>(&ring, [&ring] { return ring.color.a; },
                           [&ring](float a) { ring.color.a = a; }, 0.0f, kMarkerSeconds)
                .OnComplete([self = Ref<TapIndicator>(marker)] {
                  // The marker may already be gone when the fade ends, so it is held by Ref and
                  // checked. Nothing else here removes it, and without this call finished markers
                  // would pile up unseen.
                  if (TapIndicator* m = self.get()) m->DestroySelf();
                });
          }};
}

GameObject& BuildCursor(World& world) {
  GameObject& cursor = world.CreateObject("Cursor");
  cursor.SetActive(false);
  auto& controller = cursor.AddComponent<CursorController>();
  GameObject& location = world.CreateObject("TapLocation", &cursor.transform());
  GameObject& hand = world.CreateObject("Hand", &cursor.transform());
  hand.AddComponent<CanvasRotation>();
  // The hand turns its forward axis to the camera; a picture shows its front along -z, so it
  // sits turned half round inside.
  GameObject& face = world.CreateObject("Face", &hand.transform());
  face.transform().SetLocalRotation(FromYaw(180));
  // A small hand held below the touch point, its fingertip just under the finger, so the
  // runner and the gates ahead stay in view; it fades while the finger holds still.
  GameObject& pointer = world.CreateObject("Pointer", &face.transform());
  pointer.transform().SetLocalPosition({-0.05f, -0.45f, 0});
  auto& picture = pointer.AddComponent<SpriteRenderer>();
  picture.sprite = "hand";
  picture.pixelsPerUnit = 320;
  pointer.AddComponent<CursorFade>().picture = Ref<SpriteRenderer>(picture);
  controller.hand = Ref<GameObject>(hand);
  controller.handAnimation = Ref<ClipPlayer>(pointer.AddComponent<ClipPlayer>(TapClip()));
  controller.tapIndicatorLocation = Ref<GameObject>(location);
  controller.tapIndicatorTemplate = TapMarkerTemplate();
  return cursor;
}

}  // namespace

HudParts BuildHud(World& world, Transform& screen, UIManager& manager) {
  GameObject& hud = world.CreateObject("Hud", &screen);
  hud.AddComponent<UiRect>().Stretch();
  Transform& top = hud.transform();
  HudParts parts;
  parts.topRow = &BuildLevelBar(world, top, manager);
  // Where the title has its gear; the coin counter holds the other corner.
  GearControl(world, "HudSettingsButton", top, {1, 1}, {-110, -110},
              [&manager] { manager._ActivateSettingsPanel(); }, manager);
  parts.setOffHint = &BuildSetOffHint(world, top);
  parts.pieceHints = &BuildPieceHints(world, top);
  parts.cursor = &BuildCursor(world);
  return parts;
}

}  // namespace sr
