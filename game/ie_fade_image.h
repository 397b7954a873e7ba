#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/ui/ui_image.h"

namespace hexapop {

// One fade of an image's alpha between two values, advanced once per frame on unscaled time:
// the state shared by the fade and the blink routines.
struct AlphaFade {
    engine::Color start, end;
    float duration = 0;
    float elapsed = 0;

    // Starts from the image's colour with alpha `fromAlpha` towards alpha `toAlpha`.
    AlphaFade(engine::Color current, float fromAlpha, float toAlpha, float seconds);
    // One frame: returns true (and gives the end colour) once the fade has run its duration;
    // otherwise advances by `dt` and gives the blended colour.
    bool Step(float dt, engine::Color& out);
};

// Animates a UI image's alpha: a fade between two alphas with an optional delay and a
// completion callback, or a blink repeated `blinkTimes` times. Fades run on unscaled time, so
// they finish while the game's time scale is 0; only the delays wait in game time. Routines run
// on this component, so the image's object is shown before one starts.
class IEFadeImage : public engine::Component {
public:
    using Callback = std::function<void()>;

    float duration = 0.1f;
    float fromAlpha = 0.0f;
    float toAlpha = 1.0f;
    bool blink = false;
    int blinkTimes = 3;
    float blinkDelayStep = 0.1f;
    engine::Ref<engine::UIImage> _img;

    // Alpha 0 to 1 over `seconds`.
    void FadeIn(float seconds, Callback callback = {});
    void FadeIn(float seconds, float froA, float toA, Callback callback = {});
    // Alpha 1 to 0 over `seconds`; the image's object is hidden at the end, then `callback` runs.
    void FadeOut(float seconds, Callback callback = {});
    void FadeOut(float delayTime, float seconds, float froA, float toA, Callback callback = {});
    // The fade routine: after `delayTime` game seconds, blends the image's alpha from `froA` to
    // `toA` over `seconds` of real time, then runs `callback`. Ends at once, without the
    // callback, when the image is missing.
    engine::Routine IEFadeTo(engine::Ref<engine::UIImage> img, float froA, float toA, float seconds,
                             float delayTime = 0, Callback callback = {});
    // Blinks `blinkTimes` times when `blink` is set; otherwise does nothing.
    void Blink();
    // The blink routine: up, down and a pause per blink, then the image's object is hidden.
    engine::Routine IEBlink();

private:
    engine::UIImage* Img();
    void ShowImage();
};

}  // namespace hexapop
