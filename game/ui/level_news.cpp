/*
 * Draw polls the level manager's state and speaks the matching news when it differs from the last
 * spoken; a scene unload makes the next Draw search afresh and forget what was said.
 */
#include "game/ui/level_news.h"

#include "game/flow/level_manager.h"

namespace sr {

LevelNews::LevelNews(World& world, Say say) : world_(world), say_(std::move(say)) {
  world_.AddSystem(*this);
}

LevelNews::~LevelNews() { world_.RemoveSystem(*this); }

LevelNews::News LevelNews::NewsOf(LevelState state) {
  switch (state) {
    case LevelState::Playing: return News::Started;
    // LevelEnd already counts as won, so a later Won repeats the same news and stays silent.
    case LevelState::LevelEnd:
    case LevelState::Won: return News::Won;
    case LevelState::Lost: return News::Lost;
    default: return News::None;
  }
}

void LevelNews::Draw() {
  // One search per scene, even if it finds nothing.
  if (!looked_) {
    looked_ = true;
    level_ = world_.FindObjectOfType<LevelManager>();
    said_ = News::None;
  }
  const LevelManager* level = level_.get();
  if (!level) return;
  const News news = NewsOf(level->state());
  if (news == News::None || news == said_) return;
  said_ = news;
  const std::string name = "Level " + std::to_string(level->currentLevel);
  say_(name + (news == News::Started ? " started" : news == News::Won ? " won" : " lost"));
}

void LevelNews::SceneUnloading() {
  looked_ = false;
  level_.reset();
}

}  // namespace sr
