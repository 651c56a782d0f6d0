// BulletBatch: the one node that draws every bullet of a bullet pool.
#include "game/BulletBatch.h"

#include "engine/base/Color.h"
#include "game/BulletPool.h"

namespace kt_game_skyrift {

BulletBatch* BulletBatch::create(const BulletPool& pool) {
    auto* batch = new BulletBatch(pool);
    return e2d::autoreleaseIfInitialised(batch, batch->init());
}

void BulletBatch::draw(e2d::Renderer& renderer, const e2d::AffineTransform& transform) {
    pool_.draw(renderer, transform, e2d::Color4B(getDisplayedColor(), getDisplayedOpacity()));
}

} // namespace kt_game_skyrift
