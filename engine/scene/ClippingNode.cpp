// ClippingNode: two off-screen passes (stencil, children) composed on the CPU
// into one picture that is drawn in the node's place.
#include "engine/scene/ClippingNode.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace e2d {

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
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
    safeRelease(stencil_);
    safeRelease(composite_);
}

bool ClippingNode::init() {
    return init(nullptr);
}

bool ClippingNode::init(Node* stencil) {
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == stencil_) return;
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

// ---- drawing ---------------------------------------------------------------------------------

bool ClippingNode::stencilPasses(uint8_t alpha) const {
    // In coverage mode (threshold 1) covered pixels are opaque white.
    if (alphaThreshold_ >= 1) return alpha > 0;
    return static_cast<float>(alpha) / 255.f > alphaThreshold_;
}

void ClippingNode::visitChildren(Renderer& renderer, const AffineTransform& world) {
    sortAllChildren();
    for (Node* child : children_) child->visit(renderer, world, true);
}

bool ClippingNode::renderPass(Renderer& renderer, Node* stencil, const AffineTransform& world, Image& out) {
    if (!renderer.pushRenderTarget()) return false;
    if (stencil) {
        renderer.setCoverageMode(alphaThreshold_ >= 1);
        stencil->visit(renderer, world, true);
        renderer.setCoverageMode(false);
    } else {
        visitChildren(renderer, world);
    }
    bool ok = renderer.readCurrentTarget(out);
    renderer.popRenderTarget();
    return ok;
}

void ClippingNode::compose(const Image& content, const Image& stencil, Image& out) const {
    if (!out.initWithRawData(content.getWidth(), content.getHeight())) return;
    const uint8_t* src = content.getData();
    const uint8_t* mask = stencil.getData();
    uint8_t* dst = out.getData();
    const size_t count = static_cast<size_t>(content.getWidth()) * content.getHeight();
    for (size_t i = 0; i < count; ++i, src += 4, mask += 4, dst += 4) {
        if (stencilPasses(mask[3]) == inverted_ || src[3] == 0) continue;
        // Drawing over transparent black leaves colour multiplied by alpha;
        // dividing it out gives the straight alpha the final draw expects.
        const unsigned a = src[3];
        for (int c = 0; c < 3; ++c) dst[c] = static_cast<uint8_t>(std::min(255u, (src[c] * 255u + a / 2) / a));
        dst[3] = src[3];
    }
}

void ClippingNode::drawComposite(Renderer& renderer, const Image& composite) {
    if (composite_) {
        composite_->updateWithImage(composite);
    } else if ((composite_ = Texture2D::createWithImage(composite))) {
        composite_->retain();
        composite_->setAntiAlias(false);
    }
    if (!composite_) return;
    const Size area = renderer.getDesignSize();
    const Color4B white = Color4B::WHITE;
    Quad quad;
    quad.bl = {Vec2(0, 0), white, Vec2(0, 1)};
    quad.br = {Vec2(area.width, 0), white, Vec2(1, 1)};
    quad.tl = {Vec2(0, area.height), white, Vec2(0, 0)};
    quad.tr = {Vec2(area.width, area.height), white, Vec2(1, 0)};
    renderer.drawQuad(composite_, quad, BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentTransform, bool parentDirty) {
    if (!isVisible()) return;
    if (!stencil_ || !stencil_->isVisible()) {
        if (inverted_) Node::visit(renderer, parentTransform, parentDirty);
        return;
    }
    const AffineTransform world = parentTransform * getNodeToParentTransform();
    Image stencil, content, composite;
    if (!renderPass(renderer, stencil_, world, stencil) || !renderPass(renderer, nullptr, world, content)) {
        static bool reported = false;
        if (!reported) logTagged("render", "clipping unavailable on this renderer; children drawn unclipped");
        reported = true;
        Node::visit(renderer, parentTransform, parentDirty);
        return;
    }
    compose(content, stencil, composite);
    drawComposite(renderer, composite);
}

} // namespace e2d
