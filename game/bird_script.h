#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/one_instance.h"
#include "platform/render/sprite.h"

namespace engine {
class Collider2D;
}

namespace hexapop {

// The bird of Arcade: every 20 s it flies one of its routes across the upper field carrying a
// ball; an unhit flight adds that colour to the field (cell (1, 5)), a shot into it pops the
// carried ball and sends it away. In the other modes it rests off the field and never flies.
class BirdScript : public engine::Component {
public:
    static engine::OneInstance<BirdScript> Instance;
    // Flight routes: the waypoints of each, in world positions.
    std::vector<std::vector<engine::Vec3>> Paths;
    int TimeRepeat = 20;
    engine::Ref<engine::GameObject> Ball;
    std::vector<engine::SpriteRef> lsBall;
    engine::Vec2 oldPos;
    bool isCheckShoot = false;
    int valueBall = 0;
    float timeFly = 0;
    std::vector<engine::Vec3> path;

    // One flight.
    void StartMove();
    // The flight tween's end.
    void OnComleted();
    // Completes every tween of the bird's position.
    void callComplete();
    // Keeps `valueBall` a colour id (a random one past 6) and shows its sprite on `Ball`.
    void GetValueBall();

    // A flight is under way.
    bool flying() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    const char* DumpSection() const override { return "bird"; }
    void DumpState(nlohmann::json& out) const override;

private:
    void ShowBallSprite();
};

}  // namespace hexapop
