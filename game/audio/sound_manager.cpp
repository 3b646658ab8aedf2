/*
 * Starts and stops the level's sound, asking the stored setting before each start. The level loop
 * goes straight to the music source, while win, lose and resumed clips pass through Play, which
 * yields to a busy effects source. Short effects use neither source and sound at the camera
 * position OnTick last took. SetSound remembers the effects clip when it silences both sources,
 * and levelMusicOver_ decides whether the loop may return when sound comes back.
 */
#include "game/audio/sound_manager.h"

#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/store/settings_store.h"

namespace sr {

void SoundManager::OnCreate() {
  // A second live SoundManager neither registers nor goes away.
  if (!Instance) Instance = Ref<SoundManager>(*this);
}

void SoundManager::OnFirstFrame() {
  PlayMusicOnLoop();
}

void SoundManager::OnTick() {
  // With no main camera the last position stays in force, which is the origin until one is found.
  if (Camera* camera = Camera::main()) camPos = camera->transform().position();
}

bool SoundManager::IsSoundOn() const {
  return ReadChoice(world(), kSoundChoice) == 1;
}

void SoundManager::SetSound(bool on) {
  // Stored before anything resumes: ContinueAllSounds and PlayMusicOnLoop both lead to IsSoundOn,
  // which must already see the new value.
  if (SettingsStore* store = world().Service<SettingsStore>()) store->SetInt(kSoundChoice.key, on ? 1 : 0);
  if (on) {
    ContinueAllSounds();
    // A player who switches sound back on mid-level hears the level again at once.
    const AudioSource* music = background.get();
    if (!levelMusicOver_ && music && !music->isPlaying()) PlayMusicOnLoop();
    return;
  }
  AudioSource* effects = audioSource.get();
  lastClip = effects ? effects->clip : nullptr;
  Stop(effects);
  Stop(background.get());
}

void SoundManager::PlayMusicOnLoop() {
  // This bypasses Play, so a busy effects source does not hold the loop back.
  AudioSource* music = background.get();
  if (!IsSoundOn() || !backgroundMusic || !music) return;
  music->clip = backgroundMusic;
  music->loop = true;
  music->volume = 0.1f;
  music->Play();
}

void SoundManager::StopAllSounds() {
  Audio* audio = world().Service<Audio>();
  if (!audio) return;
  std::vector<AudioSource*> sources;
  audio->FindAllSources(sources);
  for (AudioSource* source : sources)
    if (source->isActiveAndEnabled() && source->isPlaying()) source->Stop();
}

void SoundManager::ContinueAllSounds() {
  AudioSource* effects = audioSource.get();
  if (!lastClip || !effects || effects->isPlaying()) return;
  Play(lastClip, true, effects, 0.35f, 1);
}

void SoundManager::Win() {
  PlaySingleAudioShot(win, 1);
}
void SoundManager::Pop() {
  PlaySingleAudioShot(pop, 0.1f);
}
void SoundManager::Capture() {
  PlaySingleAudioShot(capture, 0.3f);
}
void SoundManager::CaptureFail() {
  PlaySingleAudioShot(captureFail, 0.2f);
}
void SoundManager::Kill() {
  PlaySingleAudioShot(kill, 0.05f);
}
void SoundManager::Click() {
  PlaySingleAudioShot(click, 0.2f);
}

void SoundManager::PlayWinMusic() {
  // Set even while sound is off, so that SetSound(true) after the win does not restart the level
  // loop.
  levelMusicOver_ = true;
  Stop(background.get());
  Play(winMusic, false, audioSource.get(), 0.35f, 1);
}

void SoundManager::PlayLoseMusic() {
  levelMusicOver_ = true;
  Stop(background.get());
  Play(loseMusic, false, audioSource.get(), 0.35f, 1);
}

void SoundManager::Stop(AudioSource* a) {
  if (a) a->Stop();
}

void SoundManager::Play(const AudioClip* a, bool looping, AudioSource* source, float vol,
                        float pitch) {
  const AudioSource* effects = audioSource.get();
  // The quiet check looks at the effects source whichever source is passed, and a call made while
  // it plays is dropped, not queued.
  if (!IsSoundOn() || (effects && effects->isPlaying()) || !a || !source) return;
  source->clip = a;
  source->loop = looping;
  source->volume = vol;
  source->pitch = pitch;
  source->Play();
}

void SoundManager::PlaySingleAudioShot(const AudioClip* a, float vol) {
  // A missing clip plays nothing rather than taking the game down.
  if (!IsSoundOn() || !a) return;
  if (Audio* audio = world().Service<Audio>()) audio->PlayClipAtPoint(*a, camPos, vol);
}

}  // namespace sr
