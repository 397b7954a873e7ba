#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/one_instance.h"
#include "platform/core/routine.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
}  // namespace engine

namespace hexapop {

// The danger line: a trigger across the lower field. A ball resting on it ends an Adventure game
// at once; in Arcade and Time Rush it halts the descent, blinks the line, starts the warning and
// ends the game after a five-second grace time unless the balls are cleared off it.
class LineGameOver : public engine::Component {
public:
    bool isCollider = false;
    bool isGameOver = false;
    static engine::OneInstance<LineGameOver> ins;
    engine::Ref<engine::GameObject> Came;
    int timeCallGameOver = 0;

    // The grace time is over: the next contact ends the game; the field moves again.
    void CallGameOver();
    // The blink routine: 15 cycles of red and white, 0.6 s each, on game time.
    engine::Routine DoiMau();

    // Blink routines running now.
    int blinking() const { return blinking_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    const char* DumpSection() const override { return "line"; }
    void DumpState(nlohmann::json& out) const override;

private:
    engine::SpriteRenderer* Renderer() const;
    int blinking_ = 0;
};

}  // namespace hexapop
