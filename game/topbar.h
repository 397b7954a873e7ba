#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/one_instance.h"
#include "platform/ui/text.h"

namespace hexapop {

// The strip at the top of the game scene: the score and best-score texts (written by the board)
// and the clock. It keeps the game's time in whole seconds: a countdown from three minutes in
// Time Rush, which stops at 00:00 and ends the game there, and the seconds played otherwise.
class Topbar : public engine::Component {
public:
    static engine::OneInstance<Topbar> Ins;
    engine::Ref<engine::Text> Score;
    engine::Ref<engine::Text> BestScore;
    engine::Ref<engine::Text> Time;
    int _time = 0;
    int _timeSpan = 0;  // `_time` as a duration in seconds, kept for the display
    int _defaultTime = 0;
    int TypePlay = 0;

    // One tick of the clock, every second of game time.
    void CountTime();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    const char* DumpSection() const override { return "topbar"; }
    void DumpState(nlohmann::json& out) const override;

private:
    bool timeUp_ = false;  // Time Rush: the countdown has reached 00:00
};

}  // namespace hexapop
