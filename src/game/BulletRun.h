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
//
// A bullet that leaves leaves a hole at its place, which each bullet knows, so
// that leaving costs the same however long the run (ListHoles).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Node.h"

namespace kt_game_skyrift {

class EnemyBullet;

class BulletRun : public e2d::Node {
public:
    [[nodiscard]] static BulletRun* create();
    ~BulletRun() override;

    // Draws the bullet last in this run from now on.
    void add(EnemyBullet* bullet);
    // Takes one bullet out.
    void remove(EnemyBullet* bullet);
    // Marks a bullet to leave with the others marked.
    void markLeaving(EnemyBullet* bullet);
    // Takes every marked bullet out, keeping the order of the rest.
    void removeMarked();

    // The bullets drawn, in order.
    std::vector<EnemyBullet*> getBullets() const;
    bool empty() const { return bullets_.size() == holes_; }
    bool hasMarked() const { return !marked_.empty(); }

    void draw(e2d::Renderer& renderer, const e2d::AffineTransform& transform) override;

private:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    BulletRun() = default;
    void letGo(EnemyBullet* bullet);
    // Leaves a hole at the bullet's place and lets it go.
    void takeOut(EnemyBullet* bullet);
    void closeUpIfSparse();

    // In the order they joined, with null where one has left.
    std::vector<EnemyBullet*> bullets_;
    size_t holes_ = 0;
    // The places of the bullets marked to leave.
    std::vector<uint32_t> marked_;
};

} // namespace kt_game_skyrift
