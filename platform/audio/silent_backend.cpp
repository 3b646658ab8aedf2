/*
 * Positions are worked out from the clock on demand, so no per-frame call is needed. A voice
 * stores the clip seconds played up to a time stamp, and the real time since then, scaled by
 * pitch, is added when asked. Whatever changes that rate must first bank the elapsed time and move
 * the stamp.
 */
#include "platform/audio/silent_backend.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"

namespace sr {

double SilentBackend::Played(const Voice& voice) const {
  if (paused_) return voice.playedSeconds;
  // With 1.0 s banked, 2 real seconds since the stamp and a pitch of 1.5, this gives 4.0 clip
  // seconds.
  return voice.playedSeconds + NanosToSeconds(clock_.realNanos() - voice.lastNanos) * voice.pitch;
}

SilentBackend::Voice* SilentBackend::Find(VoiceId voice) {
  if (voice == 0) return nullptr;
  for (Voice& v : voices_)
    if (v.id == voice) return &v;
  return nullptr;
}

const SilentBackend::Voice* SilentBackend::Find(VoiceId voice) const {
  return const_cast<SilentBackend*>(this)->Find(voice);
}

AudioBackend::VoiceId SilentBackend::Start(const AudioClip& clip, const VoiceParams& params) {
  // Ended voices are dropped here rather than every frame: starts are rare.
  std::erase_if(voices_, [&](const Voice& v) { return !v.loop && Played(v) >= v.clipSeconds; });
  const VoiceId id = nextId_++;
  // Find takes 0 as no voice, so a wrapped counter skips it.
  if (nextId_ == 0) nextId_ = 1;
  voices_.push_back({.id = id,
                     .clipSeconds = clip.length(),
                     .pitch = params.pitch,
                     .loop = params.loop,
                     .lastNanos = clock_.realNanos()});
  return id;
}

void SilentBackend::Update(VoiceId voice, const VoiceParams& params) {
  Voice* v = Find(voice);
  if (!v) return;
  v->playedSeconds = Played(*v);
  // A loop that stops looping finishes the round it is in.
  if (v->loop && v->clipSeconds > 0) v->playedSeconds = std::fmod(v->playedSeconds, v->clipSeconds);
  v->lastNanos = clock_.realNanos();
  v->pitch = params.pitch;
  v->loop = params.loop;
}

void SilentBackend::Stop(VoiceId voice) {
  std::erase_if(voices_, [&](const Voice& v) { return v.id == voice; });
}

bool SilentBackend::IsPlaying(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v && (v->loop || Played(*v) < v->clipSeconds);
}

void SilentBackend::SetPaused(bool paused) {
  if (paused == paused_) return;
  // Must run before the flag flips, since Played reads it: pausing banks the time so far, resuming
  // moves the stamp past the pause.
  for (Voice& v : voices_) {
    v.playedSeconds = Played(v);
    v.lastNanos = clock_.realNanos();
  }
  paused_ = paused;
}

}  // namespace sr
