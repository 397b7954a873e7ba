/*
 * Turns the screen's pixel size into a whole-number aspect figure, looks up its bracket and hands
 * that bracket's vector to the virtual SetupScaler, so a subclass can change what is scaled
 * without touching the choice.
 */
#include "shell/fitting/screen_scaler.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "shell/fitting/aspect_bracket.h"
#include "shell/fitting/view_utils.h"

namespace hexapop {

void ScreenScaler::CheckScreenRatio() {
    engine::Vec2 size = ViewUtils::ScreenSize();
    int c = AspectPercent(size);
    std::optional<AspectBracket> bracket = BracketFor(c);
    // No bracket means no log line and no SetupScaler call: the object keeps the scale it already
    // has.
    if (!bracket) return;
    engine::Vec3 v;
    switch (*bracket) {
        case AspectBracket::Screen9x21:
            v = scaler9x21;
            break;
        case AspectBracket::Screen9x18:
            v = scaler9x18;
            break;
        case AspectBracket::Screen9x16:
            v = scaler9x16;
            break;
        case AspectBracket::Screen3x4:
            v = scaler3x4;
            break;
    }
    // Kept in a member so that DumpState can report it later; it stays empty when no bracket
    // matched.
    line_ = BracketLogLine(*bracket, c, size);
    Log(line_);
    SetupScaler(v);
}

void ScreenScaler::SetupScaler(engine::Vec3 scaler) {
    transform().localScale = scaler;
}

void ScreenScaler::Log(const std::string& msg) {
    if (log) engine::Log::Info(msg);
}

void ScreenScaler::DumpState(nlohmann::json& out) const {
    out["line"] = line_;
    engine::Vec3 s = transform().localScale;
    out["scale"] = {s.x, s.y, s.z};
}

}  // namespace hexapop
