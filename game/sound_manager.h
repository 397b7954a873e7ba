#pragma once

#include "platform/audio/audio.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/one_instance.h"

namespace hexapop {

// Plays the game scene's sound effects: every effect clip as an overlapping one-shot on `sfx`,
// and the danger-line warning on its own source `aoogaSfx`. Reached through `Instance`.
class SoundManager : public engine::Component {
public:
    engine::Ref<engine::AudioSource> sfx;
    engine::Ref<engine::AudioSource> aoogaSfx;
    engine::AudioClipRef boom;
    engine::AudioClipRef boomFail;
    engine::AudioClipRef gameover;
    engine::AudioClipRef earthQuake;
    engine::AudioClipRef win;
    engine::AudioClipRef whirleyHit;
    engine::AudioClipRef xCombo;
    engine::AudioClipRef xJura;
    engine::AudioClipRef xSuper;
    engine::AudioClipRef combo1;
    engine::AudioClipRef combo2;
    engine::AudioClipRef combo3;
    engine::AudioClipRef combo4;
    engine::AudioClipRef combo5;
    engine::AudioClipRef combo6;
    engine::AudioClipRef combo7;

    static engine::OneInstance<SoundManager> Instance;

    void Awake() override;
    void OnDestroy() override;

    void PlaySoundBoom();
    void PlaySoundBoomFail();
    void PlaySoundGameOver();
    void PlaySoundGameWin();
    void PlaySoundEarthQuake();
    void PlayWhireleyHit();
    void PlayXCombo();
    void PlayXJura();
    void PlayXSuper();
    // One step of the combo ladder: 2 plays `combo1` ... 8 plays `combo7`; other values nothing.
    void PlayXCombo(int index);
    void PlayAooga();
    void PauseAooga();

    // The ladder clip for a combo counter, or nullptr when that counter plays nothing.
    const engine::AudioClipRef* ComboClip(int index) const;

private:
    void OneShot(const engine::AudioClipRef& clip);
};

}  // namespace hexapop
