/*
 * Builds one canvas with a title, a coin with a partly filled ring, and a bottom panel holding a
 * button, a slider and a text field. The controls reach the scene through listeners: the button
 * replays the burst, the slider sets the amplitude of the swaying stacks, and the field writes to
 * the world label. The button and slider look up their targets when they fire, so those objects
 * may come and go after the build. Those two listeners hold the world by reference, so it has to
 * outlive them.
 */
#include "content/showcase/showcase_ui.h"

#include <string>
#include <vector>

#include "content/showcase/plate_sway.h"
#include "platform/core/world.h"
#include "platform/render/particle_system.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace sr {

namespace {

// Stretches the text over its parent, so the parent's rectangle decides where it goes. A caller
// that wants a margin changes the size afterwards, as the input field's texts do.
Text& MakeText(World& world, const char* name, Transform& parent, const std::string& value,
               float size, Color color) {
  GameObject& object = world.CreateObject(name, &parent);
  object.AddComponent<UiRect>().Stretch();
  auto& text = object.AddComponent<Text>();
  text.text = value;
  text.fontSize = size;
  text.color = color;
  return text;
}

const Color kPanel{0.12f, 0.14f, 0.22f, 0.78f};
const Color kAccent{1.0f, 0.78f, 0.22f, 1};

}  // namespace

void BuildShowcaseUi(World& world, TextMesh* label) {
  GameObject& root = world.CreateObject("Canvas");
  root.AddComponent<UiRect>();
  root.AddComponent<Canvas>();
  Transform& canvas = root.transform();

  // Title bar.
  auto& title = CreateUiRect(canvas, "Title", {0.5f, 1}, {1000, 150}, {0, -110});
  auto& titleBack = title.gameObject().AddComponent<Image>();
  titleBack.color = kPanel;
  titleBack.cornerRadius = 40;
  // Backgrounds and other decoration opt out of pointer hits, so they do not catch presses meant
  // for something else.
  titleBack.raycastTarget = false;
  Text& titleText = MakeText(world, "Title Text", title.transform(), "Stack Run showcase", 70,
                             {1, 1, 1, 1});
  titleText.bold = true;
  titleText.outlineWidth = 3;

  // The coin counter's radial ring, a sprite with a filled image.
  auto& coin = CreateUiRect(canvas, "Coin", {1, 1}, {120, 120}, {-110, -290});
  coin.gameObject().AddComponent<Image>().sprite = "coin";
  // A child of the coin, so it moves with it. At 160 against the coin's 120, it stands out by 20
  // on every side.
  auto& ring = CreateUiRect(coin.transform(), "Ring", {0.5f, 0.5f}, {160, 160}, {0, 0});
  auto& ringImage = ring.gameObject().AddComponent<Image>();
  ringImage.sprite = "ring";
  ringImage.color = kAccent;
  ringImage.type = ImageType::Filled;
  ringImage.fillMethod = FillMethod::Radial360;
  ringImage.fillOrigin = 2;
  // A fixed sample value: 0.7 of the full circle is 252 degrees of ring.
  ringImage.fillAmount = 0.7f;
  ringImage.raycastTarget = false;

  // Bottom panel with the three controls.
  auto& panel = CreateUiRect(canvas, "Panel", {0.5f, 0}, {1000, 470}, {0, 270});
  auto& panelBack = panel.gameObject().AddComponent<Image>();
  panelBack.color = kPanel;
  panelBack.cornerRadius = 48;
  panelBack.raycastTarget = false;

  auto& button = CreateUiRect(panel.transform(), "Burst Button", {0.5f, 1}, {440, 120}, {0, -90});
  auto& buttonImage = button.gameObject().AddComponent<Image>();
  buttonImage.color = kAccent;
  buttonImage.cornerRadius = 65;
  Text& buttonText = MakeText(world, "Label", button.transform(), "Burst!", 60, {0.15f, 0.1f, 0.05f, 1});
  buttonText.bold = true;
  auto& burstButton = button.gameObject().AddComponent<Button>();
  burstButton.onClick.AddListener(burstButton, [&world] {
    // Looked up at each click instead of being captured, so a burst object that is missing or has
    // lost its particle system makes the click do nothing.
    if (GameObject* burst = world.FindObject("Burst"))
      if (auto* particles = burst->GetComponent<ParticleSystem>()) particles->Play();
  });

  auto& track = CreateUiRect(panel.transform(), "Sway Slider", {0.5f, 0.5f}, {800, 36}, {0, 0});
  auto& trackImage = track.gameObject().AddComponent<Image>();
  trackImage.color = {1, 1, 1, 0.25f};
  trackImage.cornerRadius = 18;
  auto& fillArea = CreateUiRect(track.transform(), "Fill Area", {0.5f, 0.5f}, {800, 36}, {0, 0});
  fillArea.Stretch();
  // Created with no size of its own; the Slider receives it below as its fill rectangle.
  auto& fill = CreateUiRect(fillArea.transform(), "Fill", {0, 0}, {0, 0}, {0, 0});
  auto& fillImage = fill.gameObject().AddComponent<Image>();
  fillImage.color = kAccent;
  fillImage.cornerRadius = 18;
  fillImage.raycastTarget = false;
  auto& handleArea = CreateUiRect(track.transform(), "Handle Area", {0.5f, 0.5f}, {800, 36}, {0, 0});
  handleArea.Stretch();
  auto& handle = CreateUiRect(handleArea.transform(), "Handle", {0, 0.5f}, {80, 80}, {0, 0});
  auto& handleImage = handle.gameObject().AddComponent<Image>();
  handleImage.color = {1, 1, 1, 1};
  handleImage.cornerRadius = 40;
  // The Slider sits on the track object, and the track and handle images keep their default
  // pointer setting while the fill opts out.
  auto& slider = track.gameObject().AddComponent<Slider>();
  slider.fillRect = Ref<UiRect>(fill);
  slider.handleRect = Ref<UiRect>(handle);
  slider.minValue = 0;
  // Three times the stacks' default amplitude of 0.4; the lower end, 0, stops the swing and leaves
  // the plates upright.
  slider.maxValue = 1.2f;
  slider.onValueChanged.AddListener(slider, [&world](float amount) {
    // Gathers the stacks afresh on every change, so ones added after the UI was built follow the
    // slider too.
    std::vector<PlateSway*> stacks;
    world.FindObjectsOfType(stacks);
    for (PlateSway* sway : stacks) sway->amplitude = amount;
  });
  // Matches PlateSway's default amplitude, so the handle starts where the stacks already are. The
  // range is set before the value, so that 0.4 is placed within 0 to 1.2.
  slider.SetValue(0.4f);

  auto& field = CreateUiRect(panel.transform(), "Label Field", {0.5f, 0}, {800, 110}, {0, 90});
  auto& fieldImage = field.gameObject().AddComponent<Image>();
  fieldImage.color = {1, 1, 1, 0.92f};
  fieldImage.cornerRadius = 24;
  Text& fieldText = MakeText(world, "Text", field.transform(), "", 52, {0.1f, 0.1f, 0.15f, 1});
  fieldText.alignment = TextAnchor::MiddleLeft;
  fieldText.wrap = false;
  // A negative size takes the stretched text in from the field's edges: 800 - 60 leaves 740 units
  // for the line.
  fieldText.rectTransform()->sizeDelta = {-60, 0};
  Text& placeholder = MakeText(world, "Placeholder", field.transform(), "Type a label...", 52,
                               {0.1f, 0.1f, 0.15f, 0.45f});
  placeholder.alignment = TextAnchor::MiddleLeft;
  // The same inset, size and alignment as the typed text, so the hint stands where the first
  // letters will appear.
  placeholder.rectTransform()->sizeDelta = {-60, 0};
  auto& input = field.gameObject().AddComponent<InputField>();
  input.textComponent = Ref<Text>(fieldText);
  input.placeholder = Ref<Graphic>(placeholder);
  input.characterLimit = 16;
  // The listener may outlive the label, so it holds a Ref and checks it at each change; a bare
  // pointer could dangle. Clearing the field empties the label too, and does not bring back the
  // plate count.
  Ref<TextMesh> shownLabel(label);
  input.onValueChanged.AddListener(input, [shownLabel](const std::string& value) {
    if (TextMesh* l = shownLabel.get()) l->text = value;
  });
}

}  // namespace sr
