// ClippingNode: two off-screen passes (stencil, children) composed on the CPU
// into one picture that is drawn in the node's place.
#include "engine/scene/ClippingNode.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace e2d {

// Draws children through a mask by rendering the stencil and then the children into off-screen
// targets, reading both back and combining them on the CPU. The visit runs the steps in a fixed
// order: the stencil image comes first because it decides which rectangle of the children is worth
// reading. The composed pixels go into one texture that is kept between frames. The stencil is not
// in the child list, so the life cycle overrides pass each event on to it by hand.
ClippingNode* ClippingNode::create() {
    return create(nullptr);
}

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = new ClippingNode();
    node->init(stencil);
    node->autorelease();
    return node;
}

ClippingNode::~ClippingNode() {
    // A stencil that is still running has to leave the stage before the reference goes, since no
    // parent will do it.
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
    safeRelease(stencil_);
    safeRelease(composite_);
}

bool ClippingNode::init() {
    return init(nullptr);
}

bool ClippingNode::init(Node* stencil) {
    // With a null stencil this changes nothing, because the field already starts as null.
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    // Setting the same stencil again must not exit and re-enter it, which would disturb its
    // running actions.
    if (stencil == stencil_) return;
    // The new stencil is retained before the old one is released, so it survives even if the old
    // one held the last reference to it.
    if (stencil) stencil->retain();
    if (stencil_) {
        if (stencil_->isRunning()) stencil_->onExit();
        stencil_->release();
    }
    stencil_ = stencil;
    // The stencil runs its actions like a child while this node is on stage.
    if (stencil_ && isRunning()) stencil_->onEnter();
}

// ---- life cycle: the stencil follows the node ---------------------------------------------

void ClippingNode::onEnter() {
    // The node enters before its stencil and leaves after it, so the stencil's running time lies
    // inside the node's own.
    Node::onEnter();
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (stencil_) stencil_->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    if (stencil_) stencil_->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (stencil_) stencil_->onExit();
    Node::onExit();
}

// The stencil's actions hold it in the action manager; they end with the node's.
void ClippingNode::cleanup() {
    if (stencil_) stencil_->cleanup();
    Node::cleanup();
}

// ---- drawing ---------------------------------------------------------------------------------

bool ClippingNode::stencilPasses(uint8_t alpha) const {
    // In coverage mode (threshold 1) covered pixels are opaque white.
    if (alphaThreshold_ >= 1) return alpha > 0;
    // The comparison is strict, so threshold 0 still rejects alpha 0. With threshold 0.5, alpha
    // 127 gives 0.498 and fails, while 128 gives 0.502 and passes.
    return static_cast<float>(alpha) / 255.f > alphaThreshold_;
}

void ClippingNode::visitChildren(Renderer& renderer, const AffineTransform& world) {
    for (Node* child : children_)
        child->visit(renderer, world, true);
}

bool ClippingNode::drawStencil(Renderer& renderer, const AffineTransform& world, Image& out) {
    // A failed push returns before anything is changed, so there is nothing to pop. After a
    // successful push, the single path below always pops, even when the read fails.
    if (!renderer.pushRenderTarget()) return false;
    // Coverage mode is renderer state, not part of the target. It is switched off right after the
    // stencil so that the children and later nodes draw with their real alpha.
    renderer.setCoverageMode(alphaThreshold_ >= 1);
    stencil_->visit(renderer, world, true);
    renderer.setCoverageMode(false);
    bool ok = renderer.readCurrentTarget(out);
    renderer.popRenderTarget();
    return ok;
}

bool ClippingNode::drawChildren(Renderer& renderer, const AffineTransform& world, const PixelRect& area,
                                Image& out) {
    if (!renderer.pushRenderTarget()) return false;
    visitChildren(renderer, world);
    // Only the given rectangle is read, so pixel (0, 0) of the result is output pixel (area.x,
    // area.y). The composing step depends on that offset.
    bool ok = renderer.readCurrentTarget(out, area.x, area.y, area.width, area.height);
    renderer.popRenderTarget();
    return ok;
}

ClippingNode::PixelRect ClippingNode::passingArea(const Image& stencil) const {
    const int width = stencil.getWidth(), height = stencil.getHeight();
    // Inverted, everything outside the stencil shows: the whole output.
    if (inverted_) return {0, 0, width, height};
    // The bounds start inside out, so the first passing pixel sets all four. If none passes, x1
    // stays at -1, which marks the empty result.
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    const uint8_t* p = stencil.getData();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x, p += 4) {
            if (!stencilPasses(p[3])) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return {0, 0, 0, 0};
    // Both ends are inclusive, hence the + 1. If only pixels (3, 2) and (5, 2) pass, the result is
    // x 3, y 2, width 3, height 1.
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

void ClippingNode::compose(const Image& content, const Image& stencil, const PixelRect& area,
                           Image& out) const {
    // The output has the size of the area, not of the screen. Pixels skipped below keep what this
    // call put there, so the mask relies on a fresh image being transparent.
    if (!out.initWithRawData(area.width, area.height)) return;
    for (int y = 0; y < area.height; ++y) {
        const uint8_t* src = content.getData() + static_cast<size_t>(y) * area.width * 4;
        // The stencil image covers the whole output while the content covers only the area, so the
        // mask pointer needs the offset. With a stencil 10 wide and an area at (3, 2), row 0
        // starts at byte (2 * 10 + 3) * 4 = 92.
        const uint8_t* mask =
            stencil.getData() + (static_cast<size_t>(y + area.y) * stencil.getWidth() + area.x) * 4;
        uint8_t* dst = out.getData() + static_cast<size_t>(y) * area.width * 4;
        for (int x = 0; x < area.width; ++x, src += 4, mask += 4, dst += 4) {
            // Equality means the pixel is hidden: not passing when normal, or passing when
            // inverted. The zero alpha test also keeps the division below from dividing by zero.
            if (stencilPasses(mask[3]) == inverted_ || src[3] == 0) continue;
            // Drawing over transparent black leaves colour multiplied by
            // alpha; dividing it out gives the straight alpha the final draw
            // expects.
            const unsigned a = src[3];
            // Adding a / 2 rounds to nearest: colour 64 at alpha 128 becomes (16320 + 64) / 128 =
            // 128. The cap matters when a colour exceeds its alpha, where the quotient would not
            // fit a byte.
            for (int c = 0; c < 3; ++c)
                dst[c] = static_cast<uint8_t>(std::min(255u, (src[c] * 255u + a / 2) / a));
            dst[3] = src[3];
        }
    }
}

void ClippingNode::drawComposite(Renderer& renderer, const Image& composite, const PixelRect& area) {
    // The texture is created on the first clipped draw and later only refilled, even when the area
    // has changed size.
    if (composite_) {
        composite_->updateWithImage(composite);
    } else if ((composite_ = Texture2D::createWithImage(composite))) {
        composite_->retain();
        composite_->setAntiAlias(false);
    }
    if (!composite_) return;
    // The area is in output pixels and already has the node's transform in it, so the corners are
    // only converted to points and not transformed again.
    const Vec2 topLeft = renderer.toPoints(Vec2(static_cast<float>(area.x), static_cast<float>(area.y)));
    const Vec2 bottomRight = renderer.toPoints(
        Vec2(static_cast<float>(area.x + area.width), static_cast<float>(area.y + area.height)));
    const Color4B white = Color4B::WHITE;
    Quad quad;
    quad.bl = {Vec2(topLeft.x, bottomRight.y), white, Vec2(0, 1)};
    quad.br = {bottomRight, white, Vec2(1, 1)};
    quad.tl = {topLeft, white, Vec2(0, 0)};
    quad.tr = {Vec2(bottomRight.x, topLeft.y), white, Vec2(1, 0)};
    renderer.drawQuad(composite_, quad, BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentTransform, bool parentDirty) {
    if (!isVisible()) return;
    // An unusable stencil lets nothing through. Normally that hides the children; inverted, it
    // shows them all, and the ordinary visit does that without any off-screen pass.
    if (!stencil_ || !stencil_->isVisible()) {
        if (inverted_) Node::visit(renderer, parentTransform, parentDirty);
        return;
    }
    const AffineTransform world = parentTransform * getNodeToParentTransform();
    Image stencil, content, composite;
    if (!drawStencil(renderer, world, stencil)) {
        // The flag is static, so the message is logged once for all clipping nodes instead of
        // every frame.
        static bool reported = false;
        if (!reported) logTagged("render", "clipping unavailable on this renderer; children drawn unclipped");
        reported = true;
        Node::visit(renderer, parentTransform, parentDirty);
        return;
    }
    // Only the pixels the stencil lets through are read back and composed.
    const PixelRect area = passingArea(stencil);
    // An empty area ends the visit before the second pass, so the children are not drawn at all
    // when nothing could show.
    if (area.width == 0 || !drawChildren(renderer, world, area, content)) return;
    compose(content, stencil, area, composite);
    drawComposite(renderer, composite, area);
}

} // namespace e2d
