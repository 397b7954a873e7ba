/*
 * Animates a fill image through two alternating coroutines. Update starts one whenever isBusy is
 * clear, and step picks which; each routine sets step for the other and clears isBusy as it ends.
 */
#include "shell/startup/loading.h"

#include <nlohmann/json.hpp>

#include "platform/core/object.h"

namespace hexapop {

// Looks the image up once and keeps the handle; callers must cope with null.
engine::UIImage* loading::Image() {
    if (!image_) image_ = gameObject().GetComponent<engine::UIImage>();
    return image_.get();
}

void loading::OnEnable() {
    processLoading = 0;
    if (engine::UIImage* img = Image()) {
        img->type = engine::ImageType::Filled;
        img->fillAmount = 0.0f;
        img->fillClockwise = true;
    }
    isBusy = false;
    time = 0.02f;
    step = 1;
}

void loading::Update() {
    if (isBusy) return;
    isBusy = true;
    StartCoroutine(step == 1 ? StarLoad1() : StarLoad2());
}

engine::Routine loading::StarLoad1() {
    // 14 steps reach 0.938 and the 15th 1.005, so the last value lies slightly above full.
    while (processLoading < 1) {
        processLoading += 0.067f;
        if (engine::UIImage* img = Image()) img->fillAmount = processLoading;
        co_await engine::WaitForSeconds(time);
    }
    if (engine::UIImage* img = Image()) img->fillClockwise = false;
    step += 1;
    isBusy = false;
}

engine::Routine loading::StarLoad2() {
    while (processLoading > 0) {
        processLoading -= 0.067f;
        if (engine::UIImage* img = Image()) img->fillAmount = processLoading;
        co_await engine::WaitForSeconds(time);
    }
    if (engine::UIImage* img = Image()) img->fillClockwise = true;
    step = 1;
    isBusy = false;
}

// Reads image_ directly because Image() is not const; without an image the two fill entries are
// left out.
void loading::DumpState(nlohmann::json& out) const {
    out["processLoading"] = processLoading;
    out["step"] = step;
    out["isBusy"] = isBusy;
    if (engine::UIImage* img = image_.get()) {
        out["fillAmount"] = float(img->fillAmount);
        out["fillClockwise"] = img->fillClockwise;
    }
}

}  // namespace hexapop
