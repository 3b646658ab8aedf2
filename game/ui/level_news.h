#pragma once

#include <functional>
#include <string>

#include "game/flow/level_state.h"
#include "platform/core/handle.h"
#include "platform/core/world.h"

namespace sr {

class LevelManager;

// Tells the player who cannot see the screen how the level goes: "Level 3 started",
// "Level 3 won" (as the runner reaches the level end), "Level 3 lost", once each per attempt.
// It follows whatever level scene is loaded, so no scene needs to know of it.
class LevelNews final : public System {
 public:
  using Say = std::function<void(const std::string& sentence)>;
  LevelNews(World& world, Say say);
  ~LevelNews() override;
  LevelNews(const LevelNews&) = delete;
  LevelNews& operator=(const LevelNews&) = delete;

  void Draw() override;
  void SceneUnloading() override;

 private:
  World& world_;
  Say say_;
  enum class News { None, Started, Won, Lost };
  static News NewsOf(LevelState state);

  Ref<LevelManager> level_;
  bool looked_ = false;  // for this scene's level manager
  News said_ = News::None;
};

}  // namespace sr
