#include "content/ui/settings_panel.h"

#include <functional>

#include "content/ui/ui_parts.h"
#include "game/audio/haptic_manager.h"
#include "game/audio/sound_button_controller.h"
#include "game/audio/sound_manager.h"
#include "game/flow/reduced_motion.h"
#include "game/flow/settings_keys.h"
#include "game/ui/pause_while_open.h"
#include "game/ui/reduced_motion_toggle.h"
#include "game/ui/sensitivity_ui.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace sr {
namespace {

using namespace ui_palette;

constexpr float kRowWidth = 880;       // canvas units
constexpr float kToggleX = 350;        // centre of a toggle from the card's centre
constexpr Vec2 kToggleSize{180, 120};  // canvas units
constexpr float kLabelWidth = kRowWidth - kToggleSize.x - 40;  // clear of the toggle

// The label's box is shifted left so that it begins at the row's left end. Its width is 880 - 180
// - 40 = 660 and its centre (660 - 880) / 2 = -110, so it runs from -440 to 220, 40 short of the
// toggle's left edge at 260.
Text& RowLabel(World& world, Transform& card, const char* name, const char* label, float y) {
  UiRect& row =
      CreateUiRect(card, name, kCentre, {kLabelWidth, 110}, {(kLabelWidth - kRowWidth) / 2, y});
  Text& text = Caption(world, row.transform(), label, 72, kWhite);
  text.alignment = TextAnchor::MiddleLeft;
  return text;
}

// An on/off row: its label, and at its right a switch. On is a green pill with its knob to
// the right carrying the icon; off is a grey pill with the knob to the left, so the state
// reads at a glance by colour and by shape, as a phone's own switches do.
struct ToggleLook {
  const char* label;
  float y;
  const char* onSprite;
  const char* offSprite;  // empty: an empty knob
};
struct Toggle {
  Image* on;
  Image* off;
};

constexpr Color kSwitchOff{0.32f, 0.35f, 0.48f, 1};
constexpr Color kKnobOff{0.78f, 0.80f, 0.86f, 1};
constexpr float kKnobSize = 92;    // canvas units
constexpr float kKnobTravel = 40;  // canvas units from the switch's centre

// One state of a switch: the pill, its knob on the side of the state, the state's icon.
Image& SwitchState(Transform& face, const char* name, bool on, const char* sprite) {
  UiRect& pill = CreateUiRect(face, name, kCentre, kToggleSize - Vec2{0, 10}, {0, 0});
  Image& back = Paint(pill, on ? kGreen : kSwitchOff, (kToggleSize.y - 10) / 2);
  UiRect& knob = CreateUiRect(pill.transform(), "Knob", kCentre, {kKnobSize, kKnobSize},
                              {on ? kKnobTravel : -kKnobTravel, 0});
  Paint(knob, on ? kWhite : kKnobOff, kKnobSize / 2);
  if (*sprite) {
    UiRect& icon = CreateUiRect(knob.transform(), "Icon", kCentre, {62, 62}, {0, 0});
    Paint(icon, on ? kGreen : kSwitchOff, 0, sprite).preserveAspect = true;
  }
  return back;
}

// The pictures start as the stored choice has them: the toggles themselves change them only
// on a press.
Toggle ToggleRow(World& world, Transform& card, const ToggleLook& look, bool storedOn,
                 std::function<void()> onTap, Component& owner) {
  RowLabel(world, card, "Row", look.label, look.y);
  UiRect& control = Control(world, look.label, card, kCentre, kToggleSize, {kToggleX, look.y},
                            kBandLight.WithAlpha(0), std::move(onTap), owner, false);
  Transform& face = control.transform().GetChild(0);
  Toggle toggle{&SwitchState(face, look.onSprite, true, look.onSprite),
                &SwitchState(face, look.offSprite[0] ? look.offSprite : "motion_off", false,
                             look.offSprite)};
  toggle.on->gameObject().SetActive(storedOn);
  toggle.off->gameObject().SetActive(!storedOn);
  return toggle;
}

Slider& AddSensitivity(World& world, Transform& card, const char* name, const char* label,
                       float y, SensitivityUI::Type type, const FloatChoice& choice) {
  RowLabel(world, card, "SensitivityRow", label, y);
  UiRect& valueBox = CreateUiRect(card, "Value", kCentre, {220, 110}, {kRowWidth / 2 - 110, y});
  Text& value = Caption(world, valueBox.transform(), "1.00", 72, kGold);
  value.alignment = TextAnchor::MiddleRight;

  Slider& slider = Bar(world, name, card, kCentre, {kRowWidth - 60, 40}, {0, y - 110},
                       {1, 1, 1, 0.25f}, kGold, 90);
  slider.minValue = choice.min;
  slider.maxValue = choice.max;
  slider.SetValueWithoutNotify(ReadChoice(world, choice));

  auto& memory = slider.gameObject().AddComponent<SensitivityUI>();
  memory.type = type;
  memory.sensitivitySlider = Ref<Slider>(slider);
  memory.valueText = Ref<Text>(value);
  slider.onValueChanged.AddListener(memory, [&memory](float v) { memory.OnValueChanged(v); });
  return slider;
}

}  // namespace

SettingsPanelParts BuildSettingsPanel(World& world, GameObject& panel, Transform& alwaysOn) {
  Transform& root = panel.transform();
  panel.AddComponent<PauseWhileOpen>();
  Image& dim = Paint(FullScreen(world, "Backdrop", root), kBlack.WithAlpha(0.55f));
  dim.raycastTarget = true;  // the track takes no touches while the settings are open

  UiRect& card = CreateUiRect(root, "Card", kCentre, {1020, 1480}, {0, 0});
  Paint(card, kCard, 72).raycastTarget = true;
  Transform& body = card.transform();
  UiRect& heading = CreateUiRect(body, "Heading", kCentre, {kRowWidth, 140}, {0, 620});
  Caption(world, heading.transform(), "Settings", 96, kWhite, 4);

  const bool soundOn = ReadChoice(world, kSoundChoice) == 1;
  const bool vibrationOn = ReadChoice(world, kHapticChoice) != 0;
  const bool calm = ReducedMotion(world);

  auto& sound = world.CreateObject("SoundToggle", &body).AddComponent<SoundButtonController>();
  const Toggle soundIcons = ToggleRow(world, body, {"Sound", 420, "sound_on", "sound_off"}, soundOn,
                                      [&sound] { sound.ToggleSound(); }, sound);
  sound.soundOnImage = Ref<Image>(*soundIcons.on);
  sound.soundOffImage = Ref<Image>(*soundIcons.off);

  auto& haptics = world.CreateObject("HapticManager", &alwaysOn).AddComponent<HapticManager>();
  const Toggle hapticIcons =
      ToggleRow(world, body, {"Vibration", 250, "vibration_on", "vibration_off"}, vibrationOn,
                [&haptics] { haptics.ToggleHaptic(); }, haptics);
  haptics.hapticOnImage = Ref<Image>(*hapticIcons.on);
  haptics.hapticOffImage = Ref<Image>(*hapticIcons.off);

  auto& motion = world.CreateObject("MotionToggle", &body).AddComponent<ReducedMotionToggle>();
  const Toggle motionIcons = ToggleRow(world, body, {"Reduced motion", 80, "check", ""}, calm,
                                       [&motion] { motion.Toggle(); }, motion);
  motion.onImage = Ref<Image>(*motionIcons.on);
  motion.offImage = Ref<Image>(*motionIcons.off);

  SettingsPanelParts parts;
  parts.dragSpeed = &AddSensitivity(world, body, "SteeringSlider", "Steering", -90,
                                    SensitivityUI::Type::DragSpeed, kDragSpeedChoice);
  parts.incrementSpeed = &AddSensitivity(world, body, "ResponseSlider", "Response", -330,
                                         SensitivityUI::Type::IncrementSpeed, kIncrementSpeedChoice);

  DoneControl(world, "DoneButton", body, {480, 150}, {0, -610}, panel, motion);
  return parts;
}

}  // namespace sr
