// ClippingNode: shows its children only inside (or, inverted, outside) the
// shape of a stencil node.
//
// The stencil is any node, drawn with this node's transform but never shown.
// With an alpha threshold below 1 a stencil pixel counts where its alpha is
// above the threshold (pictures as masks: threshold 0 means any visible
// pixel); at 1 (the default) every pixel the stencil's geometry covers counts,
// whatever its alpha (rectangles, polygons). The children and the stencil are
// drawn into off-screen targets and composed pixel by pixel, so the edge is
// exactly the stencil's.
#pragma once

#include "engine/scene/Node.h"

namespace e2d {

class Image;
class Texture2D;

class ClippingNode : public Node {
public:
    [[nodiscard]] static ClippingNode* create();
    [[nodiscard]] static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;
    bool init() override;
    bool init(Node* stencil);

    // Retained. With no (or an invisible) stencil nothing is inside, so the
    // children show only when inverted.
    void setStencil(Node* stencil);
    Node* getStencil() const { return stencil_; }
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform, bool parentDirty) override;

private:
    ClippingNode() = default;
    // Output pixels from the top-left.
    struct PixelRect {
        int x, y, width, height;
    };

    void visitChildren(Renderer& renderer, const AffineTransform& world);
    bool drawStencil(Renderer& renderer, const AffineTransform& world, Image& out);
    bool drawChildren(Renderer& renderer, const AffineTransform& world, const PixelRect& area, Image& out);
    bool stencilPasses(uint8_t alpha) const;
    PixelRect passingArea(const Image& stencil) const;
    void compose(const Image& content, const Image& stencil, const PixelRect& area, Image& out) const;
    void drawComposite(Renderer& renderer, const Image& composite, const PixelRect& area);

    Node* stencil_ = nullptr;
    Texture2D* composite_ = nullptr;
    float alphaThreshold_ = 1;
    bool inverted_ = false;
};

} // namespace e2d
