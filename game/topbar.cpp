/*
 * Keeps the game clock and shows it. Start chooses the mode and sets CountTime going once a
 * second; CountTime moves the time, and Update acts on the flag it raises at zero.
 */
#include "game/topbar.h"

#include <nlohmann/json.hpp>

#include "game/board_link.h"
#include "game/clock_text.h"
#include "game/game_board.h"
#include "platform/prefs/player_prefs.h"

namespace hexapop {

engine::OneInstance<Topbar> Topbar::Ins;

void Topbar::Awake() {
    Ins.Claim(this, "Topbar");
}

void Topbar::OnDestroy() {
    Ins.Release(this);
}

void Topbar::Start() {
    _defaultTime = 180;
    TypePlay = engine::PlayerPrefs::GetInt("TypePlay", 2);
    if (ManagerController* board = Board(); board && BestScore)
        BestScore->text = std::to_string(board->GetBestScore());
    HP_INVOKE_REPEATING(CountTime, 1.0f, 1.0f);
}

void Topbar::CountTime() {
    if (TypePlay == 2) {
        // The countdown stops at 00:00, and reaching it ends the game.
        if (timeUp_) return;
        // `_defaultTime` carries the time left from tick to tick: 180 becomes 179 on the first,
        // and the 180th reaches 0.
        _time = _defaultTime - 1;
        _defaultTime = _time;
        timeUp_ = _time <= 0;
    } else {
        _time = _time + 1;
    }
    _timeSpan = _time;
    if (Time) Time->text = ClockText(_timeSpan);
}

void Topbar::Update() {
    // Asked again every frame once time is up, so a panel service that appears late still gets the
    // call.
    if (TypePlay == 2 && timeUp_)
        if (GameBoard* panels = GameBoard::Instance.get())
            panels->ShowGameOver(GameOverReason::TimeUp);
}

void Topbar::DumpState(nlohmann::json& out) const {
    out["_time"] = _time;
    out["Time"] = Time ? Time->text : "";
    out["Score"] = Score ? Score->text : "";
    out["BestScore"] = BestScore ? BestScore->text : "";
}

}  // namespace hexapop
