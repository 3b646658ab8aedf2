/*
 * Makes the interface's shared building blocks, from stretched rectangles, pictures and captions
 * up to whole controls and slider bars. Control is the centre: it nests a painted face inside a
 * rectangle that carries the button, and DoneControl and GearControl add their own caption to that
 * face. The pieces are joined by child order, as callers find the face with GetChild(0).
 */
#include "content/ui/ui_parts.h"

#include "game/audio/sound_manager.h"
#include "game/ui/button_animations.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace sr {

using namespace ui_palette;

UiRect& FullScreen(World& world, const char* name, Transform& parent) {
  auto& rect = world.CreateObject(name, &parent).AddComponent<UiRect>();
  rect.Stretch();
  return rect;
}

// Adds a new Image on each call, so it is meant to be called once for an element. Touches are off
// by default so that a picture laid over a control does not take its taps; callers that need
// touches turn raycastTarget on afterwards.
Image& Paint(UiRect& rect, Color color, float cornerRadius, const char* sprite) {
  auto& image = rect.gameObject().AddComponent<Image>();
  image.color = color;
  image.cornerRadius = cornerRadius;
  image.sprite = sprite;
  image.raycastTarget = false;
  return image;
}

Text& Caption(World& world, Transform& parent, const std::string& value, float size, Color color,
              float outline) {
  // The text gets a child object of its own, so the parent can carry a picture as well.
  GameObject& object = world.CreateObject("Text", &parent);
  object.AddComponent<UiRect>().Stretch();
  auto& text = object.AddComponent<Text>();
  text.text = value;
  text.fontSize = size;
  text.color = color;
  text.bold = true;
  text.wrap = false;
  text.outlineWidth = outline;
  text.outlineColor = kInk;
  return text;
}

UiRect& Control(World& world, const char* name, Transform& parent, Vec2 anchor, Vec2 size,
                Vec2 position, Color color, std::function<void()> onTap, Component& owner,
                bool squash) {
  UiRect& rect = CreateUiRect(parent, name, anchor, size, position);
  // The face must stay the first child. The radius of half the height rounds the ends fully: a 150
  // by 150 control with radius 75 is a circle.
  UiRect& face = FullScreen(world, "Face", rect.transform());
  Image& picture = Paint(face, color, size.y * 0.5f);
  // The outer rectangle has no picture of its own, so the face has to take the touches for the
  // button.
  picture.raycastTarget = true;
  auto& button = rect.gameObject().AddComponent<Button>();
  button.targetGraphic = Ref<Graphic>(picture);
  ClickOnPress(button);
  if (squash) {
    auto& animation = face.gameObject().AddComponent<ButtonAnimations>();
    button.onClick.AddListener(animation, [&animation] { animation.Tap(); });
  }
  button.onClick.AddListener(owner, std::move(onTap));
  return rect;
}

UiRect& DoneControl(World& world, const char* name, Transform& parent, Vec2 size, Vec2 position,
                    GameObject& panel, Component& owner) {
  UiRect& done = Control(
      world, name, parent, kCentre, size, position, kGreen,
      [self = Ref<GameObject>(panel)] {
        if (GameObject* p = self.get()) p->SetActive(false);
      },
      owner, false);
  Caption(world, done.transform().GetChild(0), "Done", 80, kWhite, 4);
  return done;
}

void ClickOnPress(Button& button) {
  button.onClick.AddListener(button, [] {
    // The sound manager is looked up at each press rather than when the button is built, so it may
    // appear later; without one the press is silent.
    if (SoundManager* sound = SoundManager::Instance.get()) sound->Click();
  });
}

UiRect& GearControl(World& world, const char* name, Transform& parent, Vec2 anchor, Vec2 position,
                    std::function<void()> onTap, Component& owner) {
  UiRect& gear = Control(world, name, parent, anchor, {150, 150}, position, kBandDark,
                         std::move(onTap), owner);
  Text& sign = Caption(world, gear.transform().GetChild(0), "\u2699", 100, kWhite);
  sign.bold = false;  // the gear is in the regular face only
  return gear;
}

}  // namespace sr

namespace sr {

Slider& Bar(World& world, const char* name, Transform& parent, Vec2 anchor, Vec2 size,
            Vec2 position, Color track, Color fill, float handleSize) {
  UiRect& rect = CreateUiRect(parent, name, anchor, size, position);
  Image& back = Paint(rect, track, size.y * 0.5f);
  // With a handle size of 0 the bar only displays a value: it lets touches through, gets no handle
  // and is made non-interactable below.
  back.raycastTarget = handleSize > 0;
  UiRect& fillArea = FullScreen(world, "Fill Area", rect.transform());
  // The fill starts with no size at the area's corner; its extent is left to the slider, which
  // receives it as fillRect.
  UiRect& fillRect = CreateUiRect(fillArea.transform(), "Fill", {0, 0}, {0, 0}, {0, 0});
  Paint(fillRect, fill, size.y * 0.5f);
  auto& slider = rect.gameObject().AddComponent<Slider>();
  slider.fillRect = Ref<UiRect>(fillRect);
  if (handleSize > 0) {
    UiRect& handleArea = FullScreen(world, "Handle Area", rect.transform());
    UiRect& handle =
        CreateUiRect(handleArea.transform(), "Handle", {0, 0.5f}, {handleSize, handleSize}, {0, 0});
    Paint(handle, ui_palette::kWhite, handleSize * 0.5f);
    slider.handleRect = Ref<UiRect>(handle);
  } else {
    slider.interactable = false;
  }
  return slider;
}

}  // namespace sr
