// Layout: a container widget that places its children, draws a background
// and can clip what lies outside it.
//
// Placement follows the layout type: ABSOLUTE leaves positions alone;
// RELATIVE puts every child with a RelativeLayoutParameter against the
// layout's edges, corners or centre, moved inwards by its margins; VERTICAL
// stacks children from the top (HORIZONTAL from the left) with their margins
// and cross-axis gravity. Placement runs before the next draw after any
// change, or at once through forceDoLayout().
//
// The background is a colour (solid, with its own opacity) and/or a picture
// centred in the layout: nine-sliced to the layout's size when asked,
// otherwise at its own size. With clipping on, children (not the
// background) show only inside the layout's rectangle, and touches outside
// it do not reach them.
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace e2d {
class ClippingNode;
class LayerColor;
} // namespace e2d

namespace e2d::ui {

class Layout : public Widget {
public:
    enum class Type { ABSOLUTE, VERTICAL, HORIZONTAL, RELATIVE };
    enum class BackGroundColorType { NONE, SOLID };

    [[nodiscard]] static Layout* create();
    ~Layout() override;
    bool init() override;

    void setLayoutType(Type type);
    Type getLayoutType() const { return layoutType_; }
    // Places the children now.
    void forceDoLayout();

    // ---- background ---------------------------------------------------------------
    void setBackGroundImage(const std::string& imageName, TextureResType type = TextureResType::LOCAL);
    void removeBackGroundImage();
    void setBackGroundImageScale9Enabled(bool enabled);
    bool isBackGroundImageScale9Enabled() const { return backGroundScale9_; }
    void setBackGroundImageCapInsets(const Rect& capInsets);
    // The picture's own size (zero without one).
    const Size& getBackGroundImageTextureSize() const { return backGroundSize_; }
    Node* getBackGroundImage() const { return backGroundImage_; }
    void setBackGroundColorType(BackGroundColorType type);
    BackGroundColorType getBackGroundColorType() const { return colorType_; }
    void setBackGroundColor(const Color3B& color);
    const Color3B& getBackGroundColor() const { return backGroundColor_; }
    void setBackGroundColorOpacity(uint8_t opacity);
    uint8_t getBackGroundColorOpacity() const { return backGroundOpacity_; }

    // ---- clipping -------------------------------------------------------------------
    virtual void setClippingEnabled(bool enabled);
    bool isClippingEnabled() const { return clippingEnabled_; }

    // ---- children -------------------------------------------------------------------
    using Widget::addChild;
    void addChild(Node* child, int localZOrder) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void visit(Renderer& renderer, const AffineTransform& parentTransform, bool parentDirty) override;
    void onEnter() override;
    void onExit() override;

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    Layout() = default;
    void requestDoLayout() override { layoutDirty_ = true; }
    bool clipsChildren() const override { return clippingEnabled_; }
    void onSizeChanged() override;
    // Places the children; subclasses with their own arrangement override it.
    virtual void doLayout();
    // Draws the (non-protected) children, in z order, with `world`.
    virtual void visitChildren(Renderer& renderer, const AffineTransform& world);

private:
    class ChildrenProxy;

    void layoutRelative();
    void layoutLinear(bool vertical);
    void fitBackGround();
    void updateClipper();

    Type layoutType_ = Type::ABSOLUTE;
    bool layoutDirty_ = true;

    Node* backGroundImage_ = nullptr; // protected child
    std::string backGroundName_;
    TextureResType backGroundType_ = TextureResType::LOCAL;
    Size backGroundSize_;
    bool backGroundScale9_ = false;
    Rect backGroundCapInsets_;
    LayerColor* colorRenderer_ = nullptr; // protected child
    BackGroundColorType colorType_ = BackGroundColorType::NONE;
    Color3B backGroundColor_ = Color3B::WHITE;
    uint8_t backGroundOpacity_ = 255;

    bool clippingEnabled_ = false;
    ClippingNode* clipper_ = nullptr; // owned, outside the tree
    LayerColor* clipStencil_ = nullptr;
};

} // namespace e2d::ui
