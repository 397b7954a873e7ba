#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace hexapop {

// Sorts the screen into one of four portrait aspect brackets when its scene starts and applies
// that bracket's scale vector to its own object (a layout root); screens squarer than 3:4 are
// left alone. With `log` set it writes the bracket line to the debug log.
class ScreenScaler : public engine::Component {
public:
    static constexpr int Screen3x4 = 75;
    static constexpr int Screen9x16 = 56;
    static constexpr int Screen9x18 = 50;
    static constexpr int Screen9x21 = 42;

    bool log = false;
    engine::Vec3 scaler3x4{1, 1, 1};
    engine::Vec3 scaler9x16{1, 1, 1};
    engine::Vec3 scaler9x18{1, 1, 1};
    engine::Vec3 scaler9x21{1, 1, 1};

    void Start() override { CheckScreenRatio(); }
    // Picks the bracket from ViewUtils::ScreenSize, logs its line and calls SetupScaler.
    void CheckScreenRatio();
    // Applies a bracket's vector: here, as the object's local scale.
    virtual void SetupScaler(engine::Vec3 scaler);
    // Writes `msg` to the debug log when `log` is set.
    void Log(const std::string& msg);

    // The dump shows the bracket line of a logging scaler.
    const char* DumpSection() const override { return log ? "screenFitting" : nullptr; }
    void DumpState(nlohmann::json& out) const override;

private:
    std::string line_;
};

}  // namespace hexapop
