#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace engine {
class SpriteRenderer;
class Rigidbody2D;
class CircleCollider2D;
class GameObject;
}  // namespace engine

namespace hexapop {

class ManagerController;
struct Landing;

// The record on every ball object (in the grid, in the launcher, flying or falling): its colour,
// its grid cell and row shift, and the bonus it carries. While it is the board's flying ball,
// its contact handler lands it: onto the top edge (row 0 under it) or beside the ball it touched.
class BallScript : public engine::Component {
public:
    int Id = 0;
    int Row = 0;
    int Coll = 0;
    bool IsOddRow = false;
    int BonusIndex = 0;  // 0, or 2 / 3 / 4 for an x2 / x3 / x4 bonus

    // Stores colour and cell, shows BallImgs[id] and renames the object. Keeps IsOddRow and
    // BonusIndex.
    void SetId(int id, int row, int coll);
    // "Ball[" + Row + "," + Coll + "]= " + Id.
    void SetName();
    // Snaps this ball into row 0 under its x position, at the top edge's height.
    void SetMatrixPos();

    // The bonus marker shown on this ball (a child object), if any.
    engine::GameObject* marker() const { return marker_.get(); }
    // Shows a bonus marker: `marker` becomes a child at local zero; a previous one goes back to
    // the pool.
    void AttachMarker(engine::GameObject* marker);

    engine::SpriteRenderer* spriteRenderer() const { return renderer_; }
    engine::Rigidbody2D* body() const { return body_; }
    engine::CircleCollider2D* circle() const { return circle_; }

    void Awake() override;
    void OnSpawn() override;
    void OnDespawn() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    void LandOnTop(ManagerController& board);
    void LandOnBall(ManagerController& board, BallScript& other);
    // Stops any spin and turns the ball upright, as it rests in its cell.
    void RestUpright();
    void TakeCell(const Landing& landing);
    void ReleaseMarker();

    engine::SpriteRenderer* renderer_ = nullptr;
    engine::Rigidbody2D* body_ = nullptr;
    engine::CircleCollider2D* circle_ = nullptr;
    engine::Ref<engine::GameObject> marker_;
};

}  // namespace hexapop
