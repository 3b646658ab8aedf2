#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_assets.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace sr::testing {

// Fonts and sprites, loaded once for the whole test program.
UiAssets& SharedAssets();

// Pointer events queued for the next frame.
class PointerScript : public InputSource {
 public:
  void Down(Vec2 p) { events_.push_back({0, p}); }
  void Move(Vec2 p) { events_.push_back({1, p}); }
  void Up(Vec2 p) { events_.push_back({2, p}); }
  void Poll(std::int64_t, Input& input) override;

 private:
  struct Event {
    int kind;
    Vec2 position;
  };
  std::vector<Event> events_;
};

struct RectLayout {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};
  Vec2 anchoredPosition{0, 0};
};

// A headless world with a UI system over a screen of the given pixels and one canvas.
class UiWorld {
 public:
  explicit UiWorld(Vec2 screen = {1080, 1920});
  ~UiWorld();

  World& world() { return world_; }
  UiSystem& ui() { return *ui_; }
  PointerScript& pointer() { return pointer_; }
  Canvas& canvas() { return *canvas_; }
  void SetScreen(Vec2 pixels) { world_.input().SetScreenSize(pixels); }

  void Step(int frames = 1);
  // Down and up over one frame each.
  void Tap(Vec2 screen);

  UiRect& MakeRect(const std::string& name, const RectLayout& layout, Transform* parent = nullptr);
  Image& MakeImage(const std::string& name, const RectLayout& layout, Transform* parent = nullptr);

 private:
  World world_;
  PointerScript pointer_;
  std::unique_ptr<UiSystem> ui_;
  Canvas* canvas_ = nullptr;
};

}  // namespace sr::testing
