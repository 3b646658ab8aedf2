#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/store/stored_choice.h"

namespace sr {

class AudioClip;
class AudioSource;

// "Sound": 1 is on, 0 off; a fresh install plays sound, and any other value counts as off.
inline constexpr IntChoice kSoundChoice{"Sound", 1, 0, 1, 0, "sound off"};

// The one place that plays sound: background music on the music source, win and lose music
// on the effects source, short effects as one-shots at the camera. The stored "Sound"
// setting gates everything that starts a sound. One per level scene.
class SoundManager : public Component {
 public:
  // The registered SoundManager; empty until one is created, and again once it is destroyed.
  static inline Ref<SoundManager> Instance;

  // Clips belong to the clip library.
  const AudioClip* backgroundMusic = nullptr;
  const AudioClip* win = nullptr;
  const AudioClip* winMusic = nullptr;
  const AudioClip* loseMusic = nullptr;
  const AudioClip* pop = nullptr;
  const AudioClip* kill = nullptr;
  const AudioClip* run = nullptr;  // assigned in the scene; nothing plays it
  const AudioClip* capture = nullptr;
  const AudioClip* captureFail = nullptr;
  const AudioClip* click = nullptr;  // a button pressed
  Ref<AudioSource> audioSource;  // effects
  Ref<AudioSource> background;   // music
  // What the effects source held when sound was last switched off.
  const AudioClip* lastClip = nullptr;
  Vec3 camPos{0, 0, 0};  // the main camera's world position as of the last frame tick

  // True when "Sound" is absent or holds exactly 1 (another value is said once in the log).
  bool IsSoundOn() const;
  // Switching on resumes what the effects source held and, until the level has ended, the
  // background music.
  void SetSound(bool on);
  void PlayMusicOnLoop();
  // Stops every playing audio source of the loaded scene.
  void StopAllSounds();
  // Resumes, looping, the clip the effects source held when sound went off.
  void ContinueAllSounds();
  void Win();
  void Pop();
  void Capture();
  void CaptureFail();
  void Kill();
  // One-shot `click`, quieter than every other effect.
  void Click();
  void PlayWinMusic();
  void PlayLoseMusic();
  void Stop(AudioSource* a);

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnTick() override;

 private:
  // Only while sound is on and the effects source is quiet, so one clip never cuts another.
  void Play(const AudioClip* a, bool looping, AudioSource* source, float vol, float pitch);
  void PlaySingleAudioShot(const AudioClip* a, float vol);

  bool levelMusicOver_ = false;  // the win or lose music has taken over from the loop
};

}  // namespace sr
