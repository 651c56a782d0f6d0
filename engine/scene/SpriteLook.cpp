// SpriteLook: what a sprite of one picture shows (its texture, its quad in node space, its content
// size, anchor and blend) without a node of its own.
#include "engine/scene/SpriteLook.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace e2d {
namespace {

bool outside(const Quad& q, const Size& area) {
    auto minMax = [](float a, float b, float c, float d, float& lo, float& hi) {
        lo = std::min(std::min(a, b), std::min(c, d));
        hi = std::max(std::max(a, b), std::max(c, d));
    };
    float x0, x1, y0, y1;
    minMax(q.bl.position.x, q.br.position.x, q.tl.position.x, q.tr.position.x, x0, x1);
    minMax(q.bl.position.y, q.br.position.y, q.tl.position.y, q.tr.position.y, y0, y1);
    return x1 < 0 || y1 < 0 || x0 > area.width || y0 > area.height;
}

// A sprite that failed to find its picture is logged by it and left empty.
SpriteLook* lookOfInitialised(Sprite* sprite, bool initialised) {
    SpriteLook* look = initialised ? SpriteLook::createFromSprite(*sprite) : nullptr;
    delete static_cast<Ref*>(sprite);
    return look;
}

} // namespace

// Sprites are made here only to read their look: they never join a scene.
class LookProbe : public Sprite {
public:
    static SpriteLook* fromFrameName(const std::string& frameName) {
        auto* probe = new LookProbe();
        return lookOfInitialised(probe, probe->initWithSpriteFrameName(frameName));
    }
    static SpriteLook* fromFile(const std::string& fileName) {
        auto* probe = new LookProbe();
        return lookOfInitialised(probe, probe->initWithFile(fileName));
    }
};

SpriteLook* SpriteLook::createWithSpriteFrameName(const std::string& frameName) {
    return LookProbe::fromFrameName(frameName);
}

SpriteLook* SpriteLook::createWithFile(const std::string& fileName) {
    return LookProbe::fromFile(fileName);
}

SpriteLook* SpriteLook::createFromSprite(const Sprite& sprite) {
    auto* look = new SpriteLook();
    const Rect& rect = sprite.getTextureRect();
    if (sprite.getTexture() && rect.size.width > 0 && rect.size.height > 0) {
        look->texture_ = sprite.getTexture();
        look->texture_->retain();
    }
    look->frame_ = sprite.getSpriteFrame();
    if (look->frame_) look->frame_->retain();
    look->localQuad_ = sprite.getLocalQuad();
    look->contentSize_ = sprite.getContentSize();
    look->anchorInPoints_ = sprite.getAnchorPointInPoints();
    // The farthest corner from the anchor, measured along both axes at once,
    // bounds its distance at any turn; one point more covers the rounding.
    const Vec2 a = look->anchorInPoints_;
    const Size& size = look->contentSize_;
    look->reach_ = std::max(std::fabs(a.x), std::fabs(size.width - a.x)) +
                   std::max(std::fabs(a.y), std::fabs(size.height - a.y)) + 1.0f;
    look->blend_ = sprite.getBlendFunc();
    look->autorelease();
    return look;
}

SpriteLook::~SpriteLook() {
    safeRelease(frame_);
    safeRelease(texture_);
}

Rect SpriteLook::boundingBoxAt(const Vec2& position, float degrees) const {
    return transformAt(position, degrees).apply(Rect(Vec2::ZERO, contentSize_));
}

void SpriteLook::draw(Renderer& renderer, const AffineTransform& nodeToWorld, const Color4B& color) const {
    if (texture_ == nullptr) return;
    drawQuad(renderer, texture_, localQuad_, blend_, nodeToWorld, color);
}

void SpriteLook::drawQuad(Renderer& renderer, Texture2D* texture, const Quad& localQuad,
                          const BlendFunc& blend, const AffineTransform& nodeToWorld, const Color4B& color) {
    Quad quad = localQuad;
    for (Vertex* v : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) {
        v->position = nodeToWorld.apply(v->position);
        v->color = color;
    }
    if (outside(quad, renderer.getDesignSize())) return;
    renderer.drawQuad(texture, quad, blend);
}

} // namespace e2d
