#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/world.h"
#include "platform/ui/rect.h"
#include "platform/ui/text_input_feed.h"
#include "platform/ui/ui_draw_list.h"

namespace sr {

class Canvas;
class Graphic;
class InputField;
class Selectable;
class UiAssets;

// Runs the user interface of a world: it lays out the canvases for the screen size in
// `Input::screenSize()`, routes the pointer to the controls at the start of each frame (it is
// an input source, polled after the window's), runs the immediate-mode GUI pass and builds
// the draw list at Draw. Headless runs do all of it; only the drawing is skipped.
//
// The constructor registers it with the world (system, input source, and the services
// UiSystem and TextInputFeed); the destructor unregisters it, so it must go before the world.
// Create it after the window's input source, so that it sees this frame's pointer.
class UiSystem : public System, public InputSource {
 public:
  UiSystem(World& world, UiAssets* assets);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // Frame start: layout, pointer (press, drag, release and click), typed text.
  void Poll(std::int64_t frame, Input& input) override;
  // After the late ticks: GUI pass, layout, draw list.
  void Draw() override;
  void SceneUnloading() override;

  // The pointer is over a raycast target this frame. A press that lands on one is claimed
  // (Input::ClaimPress): gameplay does not see it go down.
  bool PointerOverUi() const { return pointerOverUi_; }
  // The topmost raycast target under a screen point: canvases from the highest sort order,
  // within a canvas the last drawn first (later siblings over earlier ones, children over
  // parents). Null when none.
  Graphic* Raycast(Vec2 screen);
  // The control a hit on `graphic` goes to: the nearest on it or above it.
  static Selectable* ControlFor(Graphic& graphic);

  const UiDrawList& drawList() const { return drawList_; }
  UiAssets* assets() const { return assets_; }
  TextInputFeed& textInput() { return feed_; }
  InputField* focusedField() const { return focused_.get(); }
  void Focus(InputField* field);

  // The immediate-mode GUI pass: handlers run in order at each Draw while their owner lives;
  // they may set the GUI drawing depth.
  void AddGuiHandler(const Tracked& owner, std::function<void()> handler);
  int guiDepth() const { return guiDepth_; }
  void SetGuiDepth(int depth) { guiDepth_ = depth; }

  // Canvases register themselves while enabled.
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);

 private:
  void Layout();
  void LayoutUnder(Transform& node);
  void CollectGraphics();
  void CollectUnder(Transform& node, float alpha, bool blocks);
  Graphic* RaycastCollected(Vec2 screen) const;
  void ApplyTextInput();
  void PaintCaret(InputField& field, float alpha);
  Rect CaretScreenArea();

  struct DrawnGraphic {
    Graphic* graphic;
    float alpha;
    bool blocksRaycasts;
    Color tint;
  };
  struct Tint {
    const Graphic* graphic;
    Color color;
  };
  struct GuiHandler {
    std::weak_ptr<char> owner;
    std::function<void()> call;
  };

  World& world_;
  UiAssets* assets_;
  Vec2 screen_{0, 0};
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Canvas*> sortedCanvases_;
  std::vector<DrawnGraphic> drawn_;  // this frame's graphics in drawing order
  std::vector<Tint> tints_;
  std::vector<GuiHandler> guiHandlers_;
  UiDrawList drawList_;
  TextInputFeed feed_;
  Ref<Selectable> pressed_;
  Ref<InputField> focused_;
  double focusedAt_ = 0;  // real seconds, for the caret's blink
  bool pointerOverUi_ = false;
  bool atlasFullWarned_ = false;
  int guiDepth_ = 0;
};

}  // namespace sr
