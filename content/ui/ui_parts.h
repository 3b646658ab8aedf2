#pragma once

#include <functional>
#include <string>

#include "platform/core/math.h"

namespace sr {

class Button;
class Component;
class GameObject;
class Image;
class Text;
class Transform;
class UiRect;
class World;

// The interface's colours.
namespace ui_palette {
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kCard{0.10f, 0.13f, 0.30f, 1};
inline constexpr Color kGold{1.0f, 0.76f, 0.18f, 1};
inline constexpr Color kGreen{0.27f, 0.78f, 0.36f, 1};
inline constexpr Color kRed{0.88f, 0.25f, 0.27f, 1};
inline constexpr Color kInk{0.06f, 0.07f, 0.16f, 1};
inline constexpr Color kSky{0.16f, 0.56f, 0.95f, 1};
inline constexpr Color kBandLight{0.10f, 0.40f, 0.82f, 1};
inline constexpr Color kBandDark{0.06f, 0.26f, 0.62f, 1};
inline constexpr Color kMuted{0.55f, 0.60f, 0.75f, 1};
}  // namespace ui_palette

// Panels live inside the reference area around the canvas centre.
inline constexpr Vec2 kCentre{0.5f, 0.5f};

// A new element stretched over all of its parent.
UiRect& FullScreen(World& world, const char* name, Transform& parent);
// A picture (or a flat colour) on the element; it lets touches through.
Image& Paint(UiRect& rect, Color color, float cornerRadius = 0, const char* sprite = "");
// A bold caption filling `parent`, on one line.
Text& Caption(World& world, Transform& parent, const std::string& value, float size, Color color,
              float outline = 0);
// A control: the rectangle the panels grow and shrink carries the click (and its sound); its
// face carries the picture, the label and the press squash (unless `squash` is off), so the
// squash never fights a panel's tween.
UiRect& Control(World& world, const char* name, Transform& parent, Vec2 anchor, Vec2 size,
                Vec2 position, Color color, std::function<void()> onTap, Component& owner,
                bool squash = true);
// The "Done" control that closes `panel`; it does not squash, as a panel may hold the game
// still.
UiRect& DoneControl(World& world, const char* name, Transform& parent, Vec2 size, Vec2 position,
                    GameObject& panel, Component& owner);
// Makes `button` click quietly on every press (under the sound setting).
void ClickOnPress(Button& button);
// The gear that opens the settings, as a round control.
UiRect& GearControl(World& world, const char* name, Transform& parent, Vec2 anchor, Vec2 position,
                    std::function<void()> onTap, Component& owner);

}  // namespace sr

namespace sr {

class Slider;

// A horizontal bar with a slider: the track, its fill, and (when `handleSize` > 0) a round
// handle the pointer drags. The track is the slider's own object and takes the touches.
Slider& Bar(World& world, const char* name, Transform& parent, Vec2 anchor, Vec2 size,
            Vec2 position, Color track, Color fill, float handleSize);

}  // namespace sr
