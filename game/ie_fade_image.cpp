/*
 * Runs alpha fades and blinks of a UI image as coroutines, both built on AlphaFade. The public
 * calls show the image's object first, then start a routine that writes a colour each frame until
 * Step reports the end. The image is held by Ref and tested again after each wait, since it may be
 * destroyed in between.
 */
#include "game/ie_fade_image.h"

#include "platform/core/object.h"
#include "platform/core/time.h"

namespace hexapop {

AlphaFade::AlphaFade(engine::Color current, float fromAlpha, float toAlpha, float seconds)
    : start(current), end(current), duration(seconds) {
    start.a = fromAlpha;
    end.a = toAlpha;
}

bool AlphaFade::Step(float dt, engine::Color& out) {
    // Tested before advancing, so the end is reported one call after the blend reaches it: with
    // duration 1 and dt 0.5 the calls give 0.5, 1, then true. A zero duration ends on the first
    // call and never reaches the division.
    if (!(elapsed < duration)) {
        out = end;
        return true;
    }
    elapsed += dt;
    out = engine::Lerp(start, end, engine::Clamp01(elapsed / duration));
    return false;
}

engine::UIImage* IEFadeImage::Img() {
    if (!_img) _img = gameObject().GetComponent<engine::UIImage>();
    return _img.get();
}

void IEFadeImage::ShowImage() {
    if (engine::UIImage* img = Img(); img && !img->gameObject().activeSelf())
        img->gameObject().SetActive(true);
}

void IEFadeImage::FadeIn(float seconds, Callback callback) {
    FadeIn(seconds, 0.0f, 1.0f, std::move(callback));
}

void IEFadeImage::FadeIn(float seconds, float froA, float toA, Callback callback) {
    ShowImage();
    StartCoroutine(IEFadeTo(Img(), froA, toA, seconds, 0.0f, std::move(callback)));
}

void IEFadeImage::FadeOut(float seconds, Callback callback) {
    FadeOut(0.0f, seconds, 1.0f, 0.0f, std::move(callback));
}

void IEFadeImage::FadeOut(float delayTime, float seconds, float froA, float toA,
                          Callback callback) {
    ShowImage();
    engine::Ref<IEFadeImage> self(this);
    // Hides the image before running the callback, so a callback that shows it again has the last
    // word.
    auto completion = [self, callback = std::move(callback)] {
        if (IEFadeImage* fade = self.get())
            if (engine::UIImage* img = fade->Img()) img->gameObject().SetActive(false);
        if (callback) callback();
    };
    StartCoroutine(IEFadeTo(Img(), froA, toA, seconds, delayTime, std::move(completion)));
}

engine::Routine IEFadeImage::IEFadeTo(engine::Ref<engine::UIImage> img, float froA, float toA,
                                      float seconds, float delayTime, Callback callback) {
    if (!img) co_return;
    if (delayTime > 0) co_await engine::WaitForSeconds(delayTime);
    if (!img) co_return;
    // The colour is read after the delay, so a tint changed while waiting is kept.
    AlphaFade fade(img->color, froA, toA, seconds);
    while (true) {
        engine::UIImage* image = img.get();
        if (!image) co_return;
        if (fade.Step(engine::Time::unscaledDeltaTime(), image->color)) break;
        co_await engine::NextFrame();
    }
    if (callback) callback();
}

void IEFadeImage::Blink() {
    if (!blink) return;
    ShowImage();
    StartCoroutine(IEBlink());
}

engine::Routine IEFadeImage::IEBlink() {
    engine::Ref<engine::UIImage> img(Img());
    for (int count = 0;; ++count) {
        // Tested at the top of the round, so the last blink's pause also passes before the image
        // is hidden; with `blinkTimes` 0 it is hidden at once.
        if (count >= blinkTimes) {
            if (engine::UIImage* image = img.get()) image->gameObject().SetActive(false);
            co_return;
        }
        if (!img) co_return;
        for (auto [from, to] : {std::pair{fromAlpha, toAlpha}, std::pair{toAlpha, fromAlpha}}) {
            if (!img) co_return;
            AlphaFade fade(img->color, from, to, duration);
            while (true) {
                engine::UIImage* image = img.get();
                if (!image) co_return;
                if (fade.Step(engine::Time::unscaledDeltaTime(), image->color)) break;
                co_await engine::NextFrame();
            }
        }
        co_await engine::WaitForSeconds(blinkDelayStep);
    }
}

}  // namespace hexapop
