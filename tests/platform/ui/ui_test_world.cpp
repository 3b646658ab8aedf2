/*
 * Builds the world the UI tests run in and moves it on by fixed frames. Taps go through the
 * pointer script's queue, which Poll drains into the world's input during a frame, and new
 * rectangles hang under the one canvas unless a parent is given.
 */
#include "ui_test_world.h"

#include <stdexcept>

namespace sr::testing {

UiAssets& SharedAssets() {
  // Initialised on the first call. If loading reports a problem, the throw leaves it unset and the
  // next call tries again.
  static std::unique_ptr<UiAssets> assets = [] {
    std::vector<std::string> problems;
    auto loaded = UiAssets::Load(FindAssetsDir(), problems);
    if (!problems.empty()) throw std::runtime_error(problems.front());
    return loaded;
  }();
  return *assets;
}

void PointerScript::Poll(std::int64_t, Input& input) {
  // Played in the order queued, then cleared so that no event is repeated in a later frame.
  for (const Event& e : events_) {
    if (e.kind == 0) input.PointerDown(e.position);
    if (e.kind == 1) input.PointerMove(e.position);
    if (e.kind == 2) input.PointerUp(e.position);
  }
  events_.clear();
}

UiWorld::UiWorld(Vec2 screen) {
  world_.input().SetScreenSize(screen);
  world_.AddInputSource(pointer_);
  ui_ = std::make_unique<UiSystem>(world_, &SharedAssets());
  GameObject& root = world_.CreateObject("Canvas");
  root.AddComponent<UiRect>();
  canvas_ = &root.AddComponent<Canvas>();
}

UiWorld::~UiWorld() {
  // The UI system was built on the world, so it goes while the world still exists.
  ui_.reset();
}

void UiWorld::Step(int frames) {
  for (int i = 0; i < frames; ++i) world_.Frame(16'666'667);
}

void UiWorld::Tap(Vec2 screen) {
  pointer_.Down(screen);
  Step();
  pointer_.Up(screen);
  Step();
}

UiRect& UiWorld::MakeRect(const std::string& name, const RectLayout& layout, Transform* parent) {
  GameObject& object = world_.CreateObject(name, parent ? parent : &canvas_->transform());
  UiRect& rect = object.AddComponent<UiRect>();
  rect.anchorMin = layout.anchorMin;
  rect.anchorMax = layout.anchorMax;
  rect.pivot = layout.pivot;
  rect.sizeDelta = layout.sizeDelta;
  rect.SetAnchoredPosition(layout.anchoredPosition);
  return rect;
}

Image& UiWorld::MakeImage(const std::string& name, const RectLayout& layout, Transform* parent) {
  return MakeRect(name, layout, parent).gameObject().AddComponent<Image>();
}

}  // namespace sr::testing
