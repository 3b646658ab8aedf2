/*
 * The first frame turns the level's layout into a list of untaught pieces sorted by z. Each tick
 * then either times the hint on show or walks that list forward to the next piece within view
 * distance, and finally moves the banner's alpha toward shown or hidden. Showing a hint also
 * stores its lesson's bit, so the stored value carries over to later levels.
 */
#include "game/ui/piece_hints.h"

#include <algorithm>

#include "game/flow/level_manager.h"
#include "game/flow/settings.h"
#include "platform/core/world.h"
#include "platform/store/settings_store.h"
#include "platform/store/stored_choice.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

namespace sr {
namespace {

constexpr int kMostLessons = 30;  // bits of the stored int

}  // namespace

void PieceHints::OnFirstFrame() {
  const int count = std::min(static_cast<int>(lessons.size()), kMostLessons);
  // One bit per lesson: 3 lessons allow values up to 7. The cap of 30 keeps the shift inside a
  // 32-bit int.
  shown_ = ReadChoice(world(), IntChoice{kHintsShownKey, 0, 0, (1 << count) - 1, 0});
  const SpawnData& layout = Settings::Instance().previousSpawnData;
  if (layout.items)
    for (const ItemData& item : *layout.items)
      for (int lesson = 0; lesson < count; ++lesson) {
        const std::vector<int>& kinds = lessons[lesson].objectIndices;
        if (!Taught(lesson) && std::find(kinds.begin(), kinds.end(), item.objectIndex) != kinds.end())
          pieces_.push_back({item.pos.z, lesson});
      }
  // OnTick's index only moves forward, so the list must run in track order; at equal z the lower
  // lesson goes first.
  std::stable_sort(pieces_.begin(), pieces_.end(), [](const Piece& a, const Piece& b) {
    return a.z < b.z || (a.z == b.z && a.lesson < b.lesson);
  });
  if (GameObject* b = banner.get()) b->SetActive(false);
}

void PieceHints::OnTick() {
  const float dt = world().time().deltaTime();
  const LevelManager* level = Singleton<LevelManager>::Live();
  const bool playing = level && level->state() == LevelState::Playing;
  const GameObject* figure = runner.get();
  if (showing_ >= 0) {
    shownFor_ += dt;
    const bool passed = figure && figure->transform().position().z > showingZ_;
    // Leaving play ends the hint at once; passing the piece ends it only after the shortest
    // showing time.
    if (!playing || (passed && shownFor_ >= shortestShow)) showing_ = -1;
  } else if (playing && figure) {
    const float z = figure->transform().position().z;
    // Pieces already behind the runner are dropped for good, as are further pieces of a lesson
    // taught since the list was built.
    while (next_ < pieces_.size() && (pieces_[next_].z < z || Taught(pieces_[next_].lesson)))
      ++next_;
    if (next_ < pieces_.size() && pieces_[next_].z - z <= viewDistance) Show(pieces_[next_]);
  }
  Fade(dt);
}

void PieceHints::Show(const Piece& piece) {
  showing_ = piece.lesson;
  showingZ_ = piece.z;
  shownFor_ = 0;
  const PieceLesson& lesson = lessons[piece.lesson];
  if (Text* t = text.get()) t->SetText(lesson.text);
  if (Text* d = detail.get()) d->SetText(lesson.detail);
  if (GameObject* b = banner.get()) b->SetActive(true);
  // Kept at once: a player who quits while it shows has still been told.
  shown_ |= 1 << piece.lesson;
  if (SettingsStore* store = world().Service<SettingsStore>()) store->SetInt(kHintsShownKey, shown_);
  world().trace().Emit("hint", {{"piece", lesson.name}});
}

void PieceHints::Fade(float seconds) {
  const float target = showing_ >= 0 ? 1.0f : 0.0f;
  if (alpha_ == target) return;
  alpha_ = StepToward(alpha_, target, fadeSeconds > 0 ? seconds / fadeSeconds : 1.0f);
  if (CanvasGroup* g = group.get()) g->alpha = alpha_;
  // The banner stays active until alpha reaches 0, so the fade out can be seen.
  if (alpha_ == 0)
    if (GameObject* b = banner.get()) b->SetActive(false);
}

}  // namespace sr
