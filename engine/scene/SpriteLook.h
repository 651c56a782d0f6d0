// SpriteLook: what a sprite of one picture shows (its texture, its quad in node
// space, its content size, anchor and blend) without a node of its own.
//
// A node that draws thousands of small things of the same few pictures (a
// shower of bullets) keeps one look per picture and draws each thing through
// it, exactly as a sprite child at that place and turn would be drawn, instead
// of keeping a sprite for each: a sprite is a few hundred bytes and a visit.
#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Vertex.h"
#include "engine/scene/AffineTransform.h"

namespace e2d {

class Renderer;
class Sprite;
class SpriteFrame;
class Texture2D;

class SpriteLook : public Ref {
public:
    // The look of a sprite made from the named frame of the loaded sheets, or
    // nullptr (logged by the sprite) when no sheet holds it.
    [[nodiscard]] static SpriteLook* createWithSpriteFrameName(const std::string& frameName);
    // The look of a sprite made from an image file, or nullptr when it cannot be read.
    [[nodiscard]] static SpriteLook* createWithFile(const std::string& fileName);
    // The look the sprite has now.
    [[nodiscard]] static SpriteLook* createFromSprite(const Sprite& sprite);
    ~SpriteLook() override;

    // The frame the sprite showed.
    SpriteFrame* getSpriteFrame() const { return frame_; }
    const Size& getContentSize() const { return contentSize_; }

    // Parent space <- node space of a sprite with this look at `position`,
    // turned `degrees` clockwise.
    AffineTransform transformAt(const Vec2& position, float degrees) const {
        return AffineTransform::forNode(position, degrees, 1, 1, anchorInPoints_);
    }
    // That sprite's bounding box in its parent's space.
    Rect boundingBoxAt(const Vec2& position, float degrees) const;
    // How far, along x or along y, that box can reach from the position at
    // any turn (a little more, never less): for ruling out far things
    // without working out the turn.
    float getReach() const { return reach_; }
    // Draws the quad with the given node-to-world transform, as the sprite would.
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, const Color4B& color) const;

    // The one way a textured quad of a sprite reaches the renderer: transformed,
    // tinted, and skipped when it lies wholly outside the design area.
    static void drawQuad(Renderer& renderer, Texture2D* texture, const Quad& localQuad,
                         const BlendFunc& blend, const AffineTransform& nodeToWorld, const Color4B& color);

private:
    SpriteLook() = default;

    // Null when the sprite shows nothing.
    Texture2D* texture_ = nullptr;
    SpriteFrame* frame_ = nullptr;
    Quad localQuad_;
    Size contentSize_;
    Vec2 anchorInPoints_;
    float reach_ = 0;
    BlendFunc blend_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

} // namespace e2d
