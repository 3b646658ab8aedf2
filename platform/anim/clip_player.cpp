/*
 * Plays keyframed clips on an object and its descendants. Play samples the start at once, and each
 * later late tick moves the time on and samples again. Sample does all the writing: it binds first
 * when the clip pointer has changed, then sets just the channels that have keys. Targets are kept
 * by track index, so the two lists must stay in step.
 */
#include "platform/anim/clip_player.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"

namespace sr {
namespace {

template <class V>
V Mix(const V& a, const V& b, float t) {
  return a + (b - a) * t;
}
template <>
Quat Mix(const Quat& a, const Quat& b, float t) {
  return glm::slerp(a, b, t);
}

// The keyed value at `time`; keys are in time order.
template <class V>
V SampleKeys(const std::vector<Clip::Key<V>>& keys, float time) {
  // The keys must not be empty; Sample checks that before calling. Times outside the keyed range
  // hold the nearest end key, which also guarantees that the search below stops.
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  std::size_t upper = 1;
  while (keys[upper].time <= time) ++upper;
  const auto& a = keys[upper - 1];
  const auto& b = keys[upper];
  const float span = b.time - a.time;
  // In a default TapClip the press key lies at 0.1225 seconds, so at 0.06125 the fraction is 0.5
  // and the scale 0.925.
  return Mix(a.value, b.value, span > 0 ? (time - a.time) / span : 1.0f);
}

// Walks one name per step through direct children, taking the first match. For "a/b" it finds a,
// then b beneath it; an empty path returns the root and a missing name returns null.
Transform* FindPath(Transform& root, std::string_view path) {
  Transform* at = &root;
  while (at && !path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    Transform* next = nullptr;
    for (Transform* child : at->children())
      if (child->gameObject().name() == name) {
        next = child;
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return at;
}

}  // namespace

std::shared_ptr<const Clip> TapClip(float seconds) {
  auto clip = std::make_shared<Clip>();
  clip->name = "Tap";
  clip->length = seconds;
  Clip::Track track;
  const float press = seconds * 0.35f;
  track.scale = {{0, {1, 1, 1}}, {press, {0.85f, 0.85f, 0.85f}}, {seconds, {1, 1, 1}}};
  track.rotation = {{0, Quat(1, 0, 0, 0)},
                    {press, glm::angleAxis(glm::radians(-15.0f), Vec3(1, 0, 0))},
                    {seconds, Quat(1, 0, 0, 0)}};
  clip->tracks.push_back(std::move(track));
  return clip;
}

void ClipPlayer::Bind() {
  targets_.clear();
  boundClip_ = clip.get();
  if (!clip) return;
  for (const Clip::Track& track : clip->tracks) {
    Transform* target = FindPath(transform(), track.path);
    if (!target)
      world().log().Warning("Clip \"" + clip->name + "\" on \"" + gameObject().name() +
                            "\" animates \"" + track.path + "\", which is not there.");
    // A missing object still gets an empty entry, otherwise later tracks would drive the wrong
    // targets.
    targets_.emplace_back(target ? &target->gameObject() : nullptr);
  }
}

void ClipPlayer::Play() {
  if (!clip) return;
  playing_ = true;
  startFrame_ = world().time().frameCount();
  Sample(0);
}

void ClipPlayer::Stop() {
  playing_ = false;
}

void ClipPlayer::Sample(float seconds) {
  if (!clip) return;
  if (boundClip_ != clip.get()) Bind();
  // Also moves the playhead, so calling this during playback makes the clip continue from here.
  time_ = Clamp(seconds, 0.0f, clip->length);
  for (std::size_t i = 0; i < clip->tracks.size(); ++i) {
    GameObject* target = targets_[i].get();
    if (!target) continue;
    const Clip::Track& track = clip->tracks[i];
    Transform& t = target->transform();
    if (!track.position.empty()) t.SetLocalPosition(SampleKeys(track.position, time_));
    if (!track.scale.empty()) t.SetLocalScale(SampleKeys(track.scale, time_));
    if (!track.rotation.empty()) t.SetLocalRotation(SampleKeys(track.rotation, time_));
  }
}

void ClipPlayer::OnEnable() {
  if (playOnEnable) Play();
}

void ClipPlayer::OnLateTick() {
  if (!playing_ || !clip) return;
  if (world().time().frameCount() == startFrame_) return;
  float next = time_ + world().time().deltaTime();
  if (next >= clip->length) {
    // Wrapping keeps the overshoot: with length 0.35, a time of 0.36 becomes 0.01. A zero length
    // goes to the other branch, as fmod by zero gives NaN.
    if (loop && clip->length > 0) {
      next = std::fmod(next, clip->length);
    } else {
      // Samples the exact end so that a long frame cannot skip the last key.
      Sample(clip->length);
      playing_ = false;
      return;
    }
  }
  Sample(next);
}

}  // namespace sr
