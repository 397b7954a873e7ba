/*
 * Plays effects through two sources: the named methods send their clips through OneShot to `sfx`,
 * while the warning runs on `aoogaSfx`. A source that is not set makes its calls silent rather
 * than failing. Awake claims `Instance` and OnDestroy releases it, so callers must expect it to be
 * empty outside that span.
 */
#include "game/sound_manager.h"

namespace hexapop {

engine::OneInstance<SoundManager> SoundManager::Instance;

void SoundManager::Awake() {
    Instance.Claim(this, "SoundManager");
}

void SoundManager::OnDestroy() {
    Instance.Release(this);
}

void SoundManager::OneShot(const engine::AudioClipRef& clip) {
    if (auto* source = sfx.get()) source->PlayOneShot(clip, 1.0f);
}

void SoundManager::PlaySoundBoom() {
    OneShot(boom);
}
void SoundManager::PlaySoundBoomFail() {
    OneShot(boomFail);
}
void SoundManager::PlaySoundGameOver() {
    OneShot(gameover);
}
void SoundManager::PlaySoundGameWin() {
    OneShot(win);
}
void SoundManager::PlaySoundEarthQuake() {
    OneShot(earthQuake);
}
void SoundManager::PlayWhireleyHit() {
    OneShot(whirleyHit);
}
void SoundManager::PlayXCombo() {
    OneShot(xCombo);
}
void SoundManager::PlayXJura() {
    OneShot(xJura);
}
void SoundManager::PlayXSuper() {
    OneShot(xSuper);
}

const engine::AudioClipRef* SoundManager::ComboClip(int index) const {
    switch (index) {
        case 2:
            return &combo1;
        case 3:
            return &combo2;
        case 4:
            return &combo3;
        case 5:
            return &combo4;
        case 6:
            return &combo5;
        case 7:
            return &combo6;
        case 8:
            return &combo7;
        default:
            return nullptr;
    }
}

// Unlike the overload without an argument, which plays the single `xCombo` clip, this picks a step
// of the ladder; a counter such as 1 or 9 gets no clip and stays silent.
void SoundManager::PlayXCombo(int index) {
    if (const engine::AudioClipRef* clip = ComboClip(index)) OneShot(*clip);
}

void SoundManager::PlayAooga() {
    if (auto* source = aoogaSfx.get()) source->Play();
}

// Only the warning's source is paused, so one-shots on `sfx` play on.
void SoundManager::PauseAooga() {
    if (auto* source = aoogaSfx.get()) source->Pause();
}

}  // namespace hexapop
