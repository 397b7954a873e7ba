#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/board_rules.h"
#include "platform/core/component.h"
#include "platform/random/pcg32.h"

namespace hexapop {

class ManagerController;

// How every bot of the process plays: seconds between shots, the spread of its aiming error in
// degrees, and the seed of its own generator (so a bot game repeats for the same seed while the
// game's own draws stay those of a person's game). `autoplay` lets each game scene's bot play
// on its own (the desktop's --autoplay).
struct BotSettings {
    float pace = 1.5f;
    float noise = 1.5f;
    std::uint64_t seed = 1;
    bool autoplay = false;
};

// A player at a human pace and precision, a component of the game scene. It plays only through
// the input a person uses: it presses the pointer, drags it to the aim, releases it, and presses
// the swap key when the waiting ball is the better one. Each shot is chosen from the landings
// the board predicts for a fan of angles: the group that would pop, the balls that would fall,
// and how close a miss would come to the danger line, averaged over its own aiming error. After
// each shot has come to rest it checks the board's invariants and logs any fault as an error.
class PlayerBot : public engine::Component {
public:
    static BotSettings& Settings();

    // Plays `shots` more shots, or (negative) until the game ends.
    void Play(int shots);
    void Stop();
    // Playing: has shots left and the game has not ended.
    bool playing() const { return playing_; }
    // "playing", "won" (an Adventure level cleared) or "lost".
    const std::string& outcome() const { return outcome_; }
    int shots() const { return shots_; }
    const std::vector<std::string>& violations() const { return violations_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    const char* DumpSection() const override { return "bot"; }
    void DumpState(nlohmann::json& out) const override;

private:
    enum class Step { Wait, SwapUp, Press, Drag, Release, Flight };
    struct Plan {
        float angle = 0;
        bool swap = false;
        float value = 0;
    };

    void UpdateOutcome(ManagerController& board);
    void Act(ManagerController& board);
    bool ReadyToAim(const ManagerController& board) const;
    Plan Choose(ManagerController& board);
    void AfterShot(ManagerController& board);
    void FeedAim(const ManagerController& board, float degrees, bool press);
    float Gaussian();

    engine::Pcg32 random_;
    BotSettings settings_;
    bool playing_ = false;
    int shotsLeft_ = 0;
    int shots_ = 0;
    int swaps_ = 0;
    int checks_ = 0;
    std::string outcome_ = "playing";
    double startTime_ = 0;
    double endTime_ = -1;
    double nextShotAt_ = 0;
    double releasedAt_ = 0;
    Step step_ = Step::Wait;
    Plan plan_;
    float dragFrom_ = 0;
    int dragFrame_ = 0;
    int restingFrames_ = 0;
    bool fired_ = false;
    const void* launcherBall_ = nullptr;
    std::vector<std::string> violations_;
};

}  // namespace hexapop
