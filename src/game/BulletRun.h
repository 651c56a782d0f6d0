// BulletRun: draws enemy bullets that follow one another in the object
// layer's draw order, in the order they joined, each as a sprite child of the
// layer at that place would be drawn (its picture, position, turn and the
// layer's displayed colour and opacity), without a node per bullet.
//
// The controller starts a run whenever a bullet joins the field and the
// layer's last drawn child is not a run (a shot or an explosion came in
// between), so that bullets and the other objects keep the draw order they
// had as children of the layer. A run holds a reference to each bullet while
// it is in it.
#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace kt_game_skyrift {

class EnemyBullet;

class BulletRun : public e2d::Node {
public:
    static BulletRun* create();
    ~BulletRun() override;

    // Draws the bullet last in this run from now on.
    void add(EnemyBullet* bullet);
    // Takes one bullet out (the list closes up behind it).
    void remove(EnemyBullet* bullet);
    // Marks a bullet to leave with the others marked, in one pass.
    void markLeaving(EnemyBullet* bullet);
    // Takes every marked bullet out, keeping the order of the rest.
    void removeMarked();

    const std::vector<EnemyBullet*>& getBullets() const { return bullets_; }
    bool empty() const { return bullets_.empty(); }
    bool hasMarked() const { return marked_ > 0; }

    void draw(e2d::Renderer& renderer, const e2d::AffineTransform& transform) override;

private:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    BulletRun() = default;
    void letGo(EnemyBullet* bullet);

    std::vector<EnemyBullet*> bullets_;
    size_t marked_ = 0;
};

} // namespace kt_game_skyrift
