#pragma once

#include <string>
#include <vector>

#include "game/flow/reward.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/level_event.h"
#include "platform/core/math.h"

namespace sr {

class Image;
class Text;

// Counts a win's reward on the win panel each time the panel shows: the plates carried over
// the finish run down as the coins they became run up, the wallet's total with them, and the
// stars earned pop up one after another. Nothing runs while the panel is hidden.
class RewardCountUp : public Component {
 public:
  Ref<Text> platesText;
  Ref<Text> coinsText;
  Ref<Text> totalText;
  Ref<Text> praiseText;
  std::vector<std::string> praise;  // by the stars earned, from one
  std::vector<Ref<Image>> stars;    // left to right
  Color litStar{1, 1, 1, 1};
  Color dimStar{1, 1, 1, 1};
  float starDelay = 0.5f;    // seconds from the panel showing to the first star's pop
  // Seconds from the panel showing to the count's start, as its caption has grown in, and the
  // count's length: it is done about when the continue control has come in.
  float countDelay = 0.7f;
  float countSeconds = 1.0f;
  LevelEvent counted;  // raised when the count has reached the wallet's new total

  // The figures to count, from the next time the panel shows.
  void Set(const Reward& reward) { reward_ = reward; }

 protected:
  void OnEnable() override;

 private:
  // The texts with `counted` of the coins counted so far.
  void ShowCount(int counted);

  Reward reward_;
  float progress_ = 0;  // share of the coins counted
  int shown_ = -1;      // coins counted, as the texts show them
};

}  // namespace sr
