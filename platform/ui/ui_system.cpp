/*
 * Runs the UI of a world in two passes. Poll lays out the canvases, collects the graphics and
 * routes pointer and typed text; Draw runs the GUI handlers, lays out and collects again, and
 * paints into the draw list. Layout fills sortedCanvases_ and CollectGraphics fills drawn_ from
 * it, so screen_ must be set first and that order kept. Those two lists hold raw pointers and are
 * rebuilt each time, while pressed_ and focused_ are handles that last across frames.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_assets.h"
#include "platform/ui/ui_rect.h"

namespace sr {

UiSystem::UiSystem(World& world, UiAssets* assets) : world_(world), assets_(assets) {
  world_.AddSystem(*this);
  world_.AddInputSource(*this);
  world_.Provide<UiSystem>(this);
  world_.Provide<TextInputFeed>(&feed_);
  std::vector<Canvas*> existing;
  world_.FindObjectsOfType(existing);
  for (Canvas* canvas : existing)
    if (canvas->isActiveAndEnabled()) AddCanvas(*canvas);
}

UiSystem::~UiSystem() {
  world_.RemoveSystem(*this);
  world_.RemoveInputSource(*this);
  // A service is withdrawn only while it is still this object's, so one provided later by another
  // system stays.
  if (world_.Service<UiSystem>() == this) world_.Provide<UiSystem>(nullptr);
  if (world_.Service<TextInputFeed>() == &feed_) world_.Provide<TextInputFeed>(nullptr);
}

void UiSystem::AddCanvas(Canvas& canvas) {
  for (const Ref<Canvas>& c : canvases_)
    if (c.get() == &canvas) return;
  canvases_.emplace_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
  std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

void UiSystem::Layout() {
  sortedCanvases_.clear();
  for (const Ref<Canvas>& ref : canvases_) {
    Canvas* c = ref.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    // A canvas inside another is laid out and drawn as part of the outer one.
    Transform* parent = c->transform().parent();
    if (parent && parent->gameObject().GetComponentInParent<Canvas>()) continue;
    // After every canvas of the same order: ties keep the order they were enabled in.
    const auto at = std::upper_bound(
        sortedCanvases_.begin(), sortedCanvases_.end(), c->sortingOrder,
        [](int order, const Canvas* other) { return order < other->sortingOrder; });
    sortedCanvases_.insert(at, c);
  }
  for (Canvas* c : sortedCanvases_) {
    c->FitToScreen(screen_);
    for (Transform* child : c->transform().children()) LayoutUnder(*child);
  }
}

void UiSystem::LayoutUnder(Transform& node) {
  if (!node.gameObject().activeInHierarchy()) return;
  if (UiRect* rect = node.gameObject().GetComponent<UiRect>()) rect->SyncToParent();
  for (Transform* child : node.children()) LayoutUnder(*child);
}

void UiSystem::CollectGraphics() {
  drawn_.clear();
  tints_.clear();
  for (Canvas* c : sortedCanvases_) CollectUnder(c->transform(), 1, true);
  // Tints are matched after the whole walk, because a control may come before or after its target
  // graphic. When several controls share a target, the last one collected wins.
  for (DrawnGraphic& d : drawn_)
    for (const Tint& t : tints_)
      if (t.graphic == d.graphic) d.tint = t.color;
}

void UiSystem::CollectUnder(Transform& node, float alpha, bool blocks) {
  GameObject& object = node.gameObject();
  if (!object.activeInHierarchy()) return;
  // Groups get a pass of their own, so they count for every graphic on the object whatever the
  // component order. Nested groups multiply: 0.5 inside 0.5 draws at 0.25. One group that does not
  // block raycasts turns blocking off for all below it.
  for (const auto& c : object.components()) {
    if (const auto* group = ComponentAs<const CanvasGroup>(c.get());
        group && group->isActiveAndEnabled()) {
      alpha *= Clamp(group->alpha, 0.0f, 1.0f);
      blocks = blocks && group->blocksRaycasts;
    }
  }
  for (const auto& c : object.components()) {
    if (!c->isActiveAndEnabled()) continue;
    if (auto* graphic = ComponentAs<Graphic>(c.get()))
      drawn_.push_back({graphic, alpha, blocks, Color{}});
    else if (const auto* control = ComponentAs<const Selectable>(c.get()))
      if (const Graphic* target = control->target())
        tints_.push_back({target, control->StateTint()});
  }
  for (Transform* child : node.children()) CollectUnder(*child, alpha, blocks);
}

Graphic* UiSystem::RaycastCollected(Vec2 screen) const {
  for (auto it = drawn_.rbegin(); it != drawn_.rend(); ++it) {
    if (!it->blocksRaycasts || !it->graphic->raycastTarget) continue;
    const UiRect* rect = it->graphic->rectTransform();
    if (rect && rect->ContainsScreenPoint(screen)) return it->graphic;
  }
  return nullptr;
}

// Lays out and collects first, so the answer fits the elements as they are now. This replaces
// drawn_, so it must not be called from a graphic's Paint, while Draw walks that list.
Graphic* UiSystem::Raycast(Vec2 screen) {
  screen_ = world_.input().screenSize();
  Layout();
  CollectGraphics();
  return RaycastCollected(screen);
}

// A disabled control is passed over and the search goes on upwards. An enabled one ends it even
// when it is not interactable.
Selectable* UiSystem::ControlFor(Graphic& graphic) {
  for (Transform* t = &graphic.transform(); t; t = t->parent())
    if (Selectable* control = t->gameObject().GetComponent<Selectable>();
        control && control->isActiveAndEnabled())
      return control;
  return nullptr;
}

void UiSystem::Focus(InputField* field) {
  InputField* old = focused_.get();
  if (old == field) return;
  // The new focus is stored before either field is told, so a nested Focus call from them compares
  // against it.
  focused_ = field;
  focusedAt_ = world_.time().realtime();
  if (old) old->DeactivateInputField();
  if (field) field->ActivateInputField();
}

void UiSystem::Poll(std::int64_t, Input& input) {
  screen_ = input.screenSize();
  Layout();
  CollectGraphics();
  const Vec2 pointer = input.PointerPosition();
  Graphic* hit = RaycastCollected(pointer);
  pointerOverUi_ = hit != nullptr;
  // Handlers may destroy anything, so only weak handles cross them.
  const Ref<Selectable> over = hit ? ControlFor(*hit) : nullptr;

  if (input.PointerWentDown()) {
    if (focused_ && focused_.get() != over.get()) Focus(nullptr);  // a tap elsewhere ends editing
    pressed_.reset();
    if (Selectable* control = over.get(); control && control->IsInteractable()) {
      pressed_ = control;
      control->PointerDown(pointer);
    }
    // The press is the interface's: gameplay polled after us does not see it go down.
    if (hit) input.ClaimPress();
  } else if (input.PointerHeld()) {
    if (Selectable* control = pressed_.get(); control && control->IsInteractable())
      control->PointerDrag(pointer);
  }
  // Tested apart from the press, so a press and release within one frame still reach the control
  // as a pair.
  if (input.PointerWentUp()) {
    if (Selectable* control = pressed_.get()) {
      // Cleared before the call, so code run by PointerUp finds no press in progress. The flag is
      // true only for a release over the same, still interactable control.
      pressed_.reset();
      control->PointerUp(pointer, over.get() == control && control->IsInteractable());
    }
  }

  ApplyTextInput();
  feed_.SetWantsText(focused_.get() != nullptr, focused_ ? CaretScreenArea() : Rect{});
}

void UiSystem::ApplyTextInput() {
  // Typing while no field has focus goes nowhere.
  for (TextInputFeed::Event& e : feed_.pending()) {
    // Looked up for each event, since the one before may have ended the editing; the events left
    // are then discarded.
    InputField* field = focused_.get();
    if (!field) break;
    if (e.isKey)
      field->ApplyKey(e.key);
    else
      field->InsertText(e.text);
    focusedAt_ = world_.time().realtime();
  }
  feed_.pending().clear();
}

Rect UiSystem::CaretScreenArea() {
  InputField* field = focused_.get();
  Text* shown = field ? field->textComponent.get() : nullptr;
  Rect caret;
  if (!shown || !assets_ || !field->CaretLocalRect(*assets_, caret)) return {};
  const Mat4& m = shown->transform().localToWorld();
  const Vec2 a(m * Vec4(caret.min, 0, 1)), b(m * Vec4(caret.max(), 0, 1));
  return {glm::min(a, b), glm::abs(b - a)};
}

void UiSystem::AddGuiHandler(const Tracked& owner, std::function<void()> handler) {
  guiHandlers_.push_back({owner.LifeToken(), std::move(handler)});
}

void UiSystem::Draw() {
  std::erase_if(guiHandlers_, [](const GuiHandler& h) { return h.owner.expired(); });
  // Handlers may add others, which run in this same pass: the size is read at each turn, and the
  // function is copied because growth of the vector would move it.
  for (std::size_t i = 0; i < guiHandlers_.size(); ++i)
    if (!guiHandlers_[i].owner.expired()) {
      auto call = guiHandlers_[i].call;
      call();
    }

  screen_ = world_.input().screenSize();
  // Laid out again, since the ticks and the handlers above may have changed elements after Poll.
  Layout();
  CollectGraphics();
  drawList_.Clear();
  drawList_.screenSize = screen_;
  drawList_.guiDepth = guiDepth_;
  drawList_.glyphEdge = GlyphAtlas::EdgeLevel();
  drawList_.glyphSpread = GlyphAtlas::Spread();
  drawList_.sprites = assets_ ? &assets_->sprites().image() : nullptr;
  drawList_.glyphs = assets_ ? &assets_->glyphs().image() : nullptr;
  InputField* field = focused_.get();
  const Graphic* caretAfter = field ? field->textComponent.get() : nullptr;
  for (DrawnGraphic& d : drawn_) {
    UiPaint paint{drawList_, assets_, d.alpha, d.tint};
    d.graphic->Paint(paint);
    // Painted straight after its text, so graphics drawn later cover it.
    if (d.graphic == caretAfter) PaintCaret(*field, d.alpha);
  }
  if (assets_ && assets_->glyphs().overflowed() && !atlasFullWarned_) {
    atlasFullWarned_ = true;
    world_.log().Warning("The glyph atlas is full, so some letters will not show.");
  }
}

void UiSystem::PaintCaret(InputField& field, float alpha) {
  // On for half a second, off for half a second, restarting at each edit.
  const double since = world_.time().realtime() - focusedAt_;
  // At 1.2 seconds the remainder is 0.2 and the caret shows; at 1.7 it is 0.7 and the caret is
  // hidden.
  if (std::fmod(since, 1.0) >= 0.5) return;
  Text* shown = field.textComponent.get();
  Rect caret;
  if (!shown || !assets_ || !field.CaretLocalRect(*assets_, caret)) return;
  const Mat4& m = shown->transform().localToWorld();
  UiQuad quad;
  quad.origin = Vec2(m * Vec4(caret.min, 0, 1));
  // With w = 0 the translation drops out, which leaves the sides as directions in pixels.
  quad.axisX = Vec2(m * Vec4(caret.size.x, 0, 0, 0));
  quad.axisY = Vec2(m * Vec4(0, caret.size.y, 0, 0));
  quad.color = field.caretColor.WithAlpha(field.caretColor.a * alpha);
  drawList_.quads.push_back(quad);
}

// Lets go of the press and the focus without calling the controls, and drops typed text still
// waiting.
void UiSystem::SceneUnloading() {
  pressed_.reset();
  focused_.reset();
  feed_.pending().clear();
  feed_.SetWantsText(false, {});
}

}  // namespace sr
