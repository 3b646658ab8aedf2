/*
 * Builds the level scene's interface: one canvas holding the gameplay screen and the win, lose,
 * title, settings and shop panels, with a confetti shower apart from it. BuildLevelCanvas makes
 * each object, has a helper fill it, and leaves Refs in the UIManager and the panels for later
 * use. The HUD comes first because the end panels hide its top row, and the title comes before the
 * shop because the shop's control needs the Play button. Taps run lambdas that call the manager or
 * the panel itself.
 */
#include "content/ui/level_canvas.h"

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "content/ui/hud.h"
#include "content/ui/reward_block.h"
#include "content/ui/settings_panel.h"
#include "content/ui/shop_panel.h"
#include "content/ui/ui_parts.h"
#include "game/effects/confetti_density.h"
#include "game/ui/game_play_screen.h"
#include "game/ui/hide_while_shown.h"
#include "game/ui/level_completed_panel.h"
#include "game/ui/level_failed_panel.h"
#include "game/ui/level_number.h"
#include "game/ui/loader_panel.h"
#include "game/ui/ui_manager.h"
#include "platform/core/world.h"
#include "platform/render/particle_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace sr {
namespace {

using namespace ui_palette;

// The shared frame of the win and lose panels: a card over the track with its ribbon, the
// "Level N" caption, a feedback caption (with its icon, when it has one), the control and the
// exit fade. Returns the feedback caption's text.
Text& BuildEndOfLevelPanel(World& world, EndOfLevelPanel& panel, Color ribbonColor,
                          const char* ribbonText, const char* feedbackText, Color feedbackColor,
                          const char* iconSprite, const char* controlName, const char* controlText,
                          std::function<void()> onTap, UIManager& manager) {
  Transform& root = panel.transform();
  panel.gameObject().AddComponent<UiRect>().Stretch();

  // The card spans y -600 to 640 and the ribbon 510 to 690, so the ribbon straddles the card's top
  // edge and overhangs each side by 40 units.
  UiRect& card = CreateUiRect(root, "Background", kCentre, {940, 1240}, {0, 20});
  Image& background = Paint(card, kCard, 72);
  background.raycastTarget = true;  // taps on the card never reach the track
  panel.Background = Ref<Image>(background);

  UiRect& ribbon = CreateUiRect(root, "Ribbon", kCentre, {1020, 180}, {0, 600});
  Paint(ribbon, ribbonColor, 36);
  Caption(world, ribbon.transform(), ribbonText, 78, kWhite, 4);
  panel.Ribbon = Ref<UiRect>(ribbon);

  UiRect& level = CreateUiRect(root, "Level", kCentre, {900, 170}, {0, 360});
  Text& levelText = Caption(world, level.transform(), "Level 1", 128, kWhite, 5);
  auto& number = level.gameObject().AddComponent<LevelNumber>();
  number.showWithText = true;
  number.textObject = Ref<Text>(levelText);
  panel.Level = Ref<UiRect>(level);

  UiRect& feedback = CreateUiRect(root, "Feedback", kCentre, {900, 150}, {0, 150});
  Text& praise = Caption(world, feedback.transform(), feedbackText, 104, feedbackColor, 5);
  // The win panel passes null here, because its reward block takes the same room under the
  // caption. The badge reaches down to y -300 in the panel, clear of the control's top at -380.
  if (iconSprite) {
    UiRect& badge = CreateUiRect(feedback.transform(), "Badge", kCentre, {300, 300}, {0, -300});
    Paint(badge, feedbackColor, 0, "circle");
    UiRect& icon = CreateUiRect(badge.transform(), "Icon", kCentre, {190, 190}, {0, 0});
    Paint(icon, kWhite, 0, iconSprite);
  }
  panel.Feedback = Ref<UiRect>(feedback);

  panel.Button = Ref<UiRect>(Control(world, controlName, root, kCentre, {640, 180}, {0, -470},
                                     kGreen, std::move(onTap), manager));
  // The words go on the control's first child, its face, so that child must stay first.
  Caption(world, panel.Button->transform().GetChild(0), controlText, 84, kWhite, 4);

  UiRect& fade = FullScreen(world, "FadeOut", root);
  // Starts fully transparent; the panel keeps the image so that its exit can darken it.
  panel.FadeOut = Ref<Image>(Paint(fade, kBlack.WithAlpha(0)));
  return praise;
}

// Returns the stars from left to right, the order in which the reward block stores them. The
// pointers own nothing. The ribbon sits at y 600, so the middle star tops out at 600 + 190 + 100 =
// 890, inside the reference half height of 960.
std::vector<Image*> AddStars(Transform& ribbon) {
  struct Star {
    float x, y, size;
  };
  std::vector<Image*> stars;
  // The side stars sit low enough to keep clear of the coin counter in the top corner.
  for (const Star& s : {Star{-230, 120, 150}, Star{0, 190, 200}, Star{230, 120, 150}}) {
    UiRect& star = CreateUiRect(ribbon, "Star", kCentre, {s.size, s.size}, {s.x, s.y});
    stars.push_back(&Paint(star, kGold, 0, "star"));
  }
  return stars;
}

// The panel's ribbon and stars reach up into the gameplay screen's top row, whose level it
// names itself: the row fades out while the panel shows.
void HideUnder(GameObject& panel, const HudParts& hud) {
  // With no top row the panel gets no HideWhileShown at all, and the null pointer is never
  // dereferenced.
  if (hud.topRow)
    panel.AddComponent<HideWhileShown>().hidden.push_back(Ref<CanvasGroup>(*hud.topRow));
}

void BuildTitlePanel(World& world, LoaderPanel& panel, UIManager& manager) {
  Transform& root = panel.transform();
  panel.gameObject().AddComponent<UiRect>().Stretch();

  Image& background = Paint(FullScreen(world, "Background", root), kSky);
  background.raycastTarget = true;  // while the title shows, the track takes no touches
  panel.Background = Ref<Image>(background);

  UiRect& glow = CreateUiRect(root, "Glow", kCentre, {1060, 1060}, {0, 420});
  panel.Glow = Ref<Image>(Paint(glow, {1, 0.95f, 0.75f, 1}, 0, "glow"));

  // Two bands across the bottom of the screen, whatever its width; both rest on its edge.
  for (auto [name, height, color, slot] :
       {std::tuple{"BGBottom1", 460.0f, kBandLight, &panel.BGBottom1},
        std::tuple{"BGBottom2", 260.0f, kBandDark, &panel.BGBottom2}}) {
    auto& band = world.CreateObject(name, &root).AddComponent<UiRect>();
    // Anchored to both bottom corners, a band takes the full width, to which a sizeDelta x of 0
    // adds nothing. The pivot at its lower edge makes the height grow upward, so the light band
    // rises 460 - 260 = 200 units above the dark one.
    band.SetAnchors({0, 0}, {1, 0});
    band.pivot = {0.5f, 0};
    band.sizeDelta = {0, height};
    band.SetAnchoredPosition({0, 0});
    Paint(band, color);
    *slot = Ref<UiRect>(band);
  }

  // The name grows to a uniform scale of 50: its rectangle and letters are a fiftieth of
  // their size on screen.
  UiRect& name = CreateUiRect(root, "GameName", kCentre, {20, 5}, {0, 420});
  // At scale 50 the 20 by 5 rectangle becomes 1000 by 250 units, just inside the reference width
  // of 1080, and the letter size of 3.3 becomes 165.
  Caption(world, name.transform(), "Stack Run", 3.3f, kWhite, 0.14f);
  panel.GameName = Ref<UiRect>(name);

  // Once Play is pressed the fading title lets every touch through: the track and its hint
  // are showing, and the player may set off at once.
  Ref<LoaderPanel> title(panel);
  UiRect& play = Control(
      world, "PlayButton", root, kCentre, {560, 200}, {0, -300}, kGold,
      [title, cover = Ref<Image>(background)] {
        // Each Ref is tested before use, so a press skips whichever of the two is already gone.
        if (Image* c = cover.get()) c->raycastTarget = false;
        if (LoaderPanel* p = title.get()) p->Hide();
      },
      panel);
  Caption(world, play.transform().GetChild(0), "Play", 100, kWhite, 5);
  panel.PlayButton = Ref<UiRect>(play);

  // Same corner and offset as the HUD's gear, so the gear keeps its place when the title gives way
  // to the track.
  panel.SettingsButton = Ref<UiRect>(GearControl(world, "SettingsButton", root, {1, 1},
                                                 {-110, -110},
                                                 [&manager] { manager._ActivateSettingsPanel(); },
                                                 manager));
}

// Three emitters stand in a row 2.4 apart, each with its own pair of colours. Over one duration an
// emitter asks for 70 + 30 × 2 = 130 pieces, which leaves room under its cap of 240; raise the cap
// along with the counts.
void BuildConfetti(World& world, GameObject& shower) {
  struct Emitter {
    float x;
    Color a, b;
  };
  const Emitter emitters[] = {
      {-2.4f, {1.0f, 0.30f, 0.55f, 1}, {1.0f, 0.85f, 0.20f, 1}},
      {0.0f, {0.25f, 0.85f, 1.0f, 1}, {0.45f, 0.95f, 0.35f, 1}},
      {2.4f, {1.0f, 0.55f, 0.15f, 1}, {0.65f, 0.40f, 1.0f, 1}},
  };
  for (const Emitter& e : emitters) {
    GameObject& object = world.CreateObject("Confetti", &shower.transform());
    object.transform().SetLocalPosition({e.x, 0, 0});
    auto& burst = object.AddComponent<ParticleSystem>();
    burst.startColor = e.a;
    burst.startColorAlt = e.b;
    burst.startSizeMin = 0.10f;
    burst.startSizeMax = 0.22f;
    burst.startSpeedMin = 4;
    burst.startSpeedMax = 8;
    burst.startLifetimeMin = 2.2f;
    burst.startLifetimeMax = 3.2f;
    burst.spreadAngle = 40;
    burst.gravityModifier = 0.35f;
    burst.sizeOverLifetimeEnd = 0.6f;
    burst.burstCount = 70;
    burst.rateOverTime = 30;
    burst.duration = 2;
    burst.maxParticles = 240;
  }
}

}  // namespace

LevelCanvas BuildLevelCanvas(World& world, Transform* parent, Transform* confettiParent) {
  GameObject& root = world.CreateObject("Canvas", parent);
  root.AddComponent<UiRect>();
  auto& canvas = root.AddComponent<Canvas>();
  // Fit keeps the whole reference area visible by taking the smaller ratio. A 1920×1080 window
  // scales by 1080 / 1920 = 0.5625, which makes the canvas about 3413 units wide, so backgrounds
  // and fades must stretch instead of assuming a width of 1080.
  canvas.referenceResolution = {1080, 1920};
  canvas.scaleMode = CanvasScaleMode::Fit;
  // Made before the widgets: BuildHud stores the level bar in it, and the handlers of the gears
  // and end panels capture it.
  UIManager& manager = root.AddComponent<UIManager>();
  Transform& top = root.transform();

  auto& screen = world.CreateObject("GamePlayScreen", &top).AddComponent<GamePlayScreen>();
  screen.gameObject().AddComponent<UiRect>().Stretch();
  const HudParts hud = BuildHud(world, screen.transform(), manager);
  screen.FadeIn = Ref<Image>(Paint(FullScreen(world, "FadeIn", screen.transform()), kBlack));

  GameObject& win = world.CreateObject("LevelCompletePanel", &top);
  // Switched off before its components go on, so the panel is never active while half built. The
  // lose, title, settings, shop and confetti objects keep the same order.
  win.SetActive(false);
  auto& winPanel = win.AddComponent<LevelCompletedPanel>();
  Text& praise = BuildEndOfLevelPanel(
      world, winPanel, kGold, "LEVEL COMPLETE", "Awesome!", kGold, nullptr, "ContinueButton",
      "Continue",
      [&manager, &winPanel] {
        // The handler holds plain references, so the manager and the panel must live as long as
        // the control.
        manager.OnTapToContinue();
        winPanel.Hide();
      },
      manager);
  // Needs the Feedback and Ribbon that BuildEndOfLevelPanel has just stored. The block's lower box
  // ends at y 150 - 390 - 55 = -295, above the Continue control.
  RewardCountUp& reward = BuildRewardBlock(world, winPanel.Feedback->transform(), praise,
                                           AddStars(winPanel.Ribbon->transform()));
  manager.levelCompletePanel = Ref<GameObject>(win);
  HideUnder(win, hud);

  GameObject& lose = world.CreateObject("LevelFailedPanel", &top);
  lose.SetActive(false);
  auto& losePanel = lose.AddComponent<LevelFailedPanel>();
  // The returned caption is dropped, since a loss has no reward to reword it.
  BuildEndOfLevelPanel(
      world, losePanel, kRed, "LEVEL FAILED", "Try again!", kRed, "cross", "RetryButton", "Retry",
      [&manager, &losePanel] {
        manager.OnTapToRetry();
        losePanel.Hide();
      },
      manager);
  manager.levelFailedPanel = Ref<GameObject>(lose);
  HideUnder(lose, hud);

  GameObject& title = world.CreateObject("MainMenuPanel", &top);
  title.SetActive(false);
  LoaderPanel& titlePanel = title.AddComponent<LoaderPanel>();
  BuildTitlePanel(world, titlePanel, manager);
  manager.mainMenuPanel = Ref<GameObject>(title);

  GameObject& settings = world.CreateObject("SettingsPanel", &top);
  settings.SetActive(false);
  settings.AddComponent<UiRect>().Stretch();
  // The canvas goes in as the always-on parent: the haptic manager is made under it and stays
  // active while the settings are closed.
  const SettingsPanelParts settingsParts = BuildSettingsPanel(world, settings, top);
  manager.settingsPanel = Ref<GameObject>(settings);

  GameObject& shopPanel = world.CreateObject("ShopPanel", &top);
  shopPanel.SetActive(false);
  shopPanel.AddComponent<UiRect>().Stretch();
  Shop& shop = BuildShopPanel(world, shopPanel);
  // Reads the PlayButton that BuildTitlePanel stored, so the title must be built by now.
  AddShopControl(world, *titlePanel.PlayButton, shopPanel);

  // Lives in the world, not on the canvas, so its offsets are world units. Without a parent no
  // offset is set, and placing it is up to the caller.
  GameObject& confetti = world.CreateObject("ConfettiShower", confettiParent);
  confetti.SetActive(false);
  confetti.AddComponent<ConfettiDensity>();
  // Above and ahead of the camera when it hangs there: the shower rises into view and falls.
  if (confettiParent) confetti.transform().SetLocalPosition({0, -3.5f, 9});
  BuildConfetti(world, confetti);

  // Filled by position, so the order must match the fields of LevelCanvas. The confetti and
  // settings pointers share a type, and swapping them would still compile. The pointers only
  // borrow objects that belong to the world.
  return {&manager, &confetti, &settings, settingsParts, &shop, hud, &reward};
}

}  // namespace sr
