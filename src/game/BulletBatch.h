// BulletBatch: the one node that draws every bullet of a bullet pool, each as
// a sprite of its picture at its place would be drawn, with the node's
// displayed colour and opacity.
//
// Depends on the engine's node and the bullet pool, which must outlive it
// (the controller owns both).
#pragma once

#include "engine/scene/Node.h"

namespace kt_game_skyrift {

class BulletPool;

class BulletBatch : public e2d::Node {
public:
    [[nodiscard]] static BulletBatch* create(const BulletPool& pool);

    void draw(e2d::Renderer& renderer, const e2d::AffineTransform& transform) override;

private:
    explicit BulletBatch(const BulletPool& pool) : pool_(pool) {}

    const BulletPool& pool_;
};

} // namespace kt_game_skyrift
