#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace sr {

// A small authored motion: keyframed local position, scale and rotation of objects under
// the player, interpolated linearly between keys.
struct Clip {
  template <class V>
  struct Key {
    float time;  // seconds from the start of the clip
    V value;
  };
  struct Track {
    std::string path;  // child names joined by '/', relative to the player; empty: itself
    std::vector<Key<Vec3>> position;
    std::vector<Key<Vec3>> scale;
    std::vector<Key<Quat>> rotation;
  };
  std::string name;
  float length = 1;  // seconds
  std::vector<Track> tracks;
};

// A press of a pointing hand: dips forward and squashes, then springs back, over `seconds`.
std::shared_ptr<const Clip> TapClip(float seconds = 0.35f);

// Plays one clip on its object and children: Play starts it from the beginning; a clip that
// does not loop stops on its last key.
class ClipPlayer : public Component {
 public:
  ClipPlayer() = default;
  explicit ClipPlayer(std::shared_ptr<const Clip> clip) : clip(std::move(clip)) {}

  void Play();
  // Stops where it is: the objects keep the placement of the last sample.
  void Stop();
  bool isPlaying() const { return playing_; }
  // Seconds into the clip.
  float time() const { return time_; }
  // Places the objects as the clip has them at `seconds`, without playing.
  void Sample(float seconds);

  std::shared_ptr<const Clip> clip;
  bool loop = false;
  bool playOnEnable = false;

 protected:
  void OnEnable() override;
  void OnLateTick() override;

 private:
  void Bind();

  std::vector<Ref<GameObject>> targets_;  // per track of the bound clip
  const Clip* boundClip_ = nullptr;
  bool playing_ = false;
  float time_ = 0;
  std::int64_t startFrame_ = -1;  // the frame Play ran in, which does not advance the clip
};

}  // namespace sr
