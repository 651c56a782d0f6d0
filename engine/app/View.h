// View: the surface the game is shown on, and how design points map to it.
//
// The frame size is the window in pixels (headless: the off-screen surface).
// The design resolution is the coordinate space the game lays out in (480 x
// 800 for this game) and, with exact fit, is stretched over the whole frame in
// both directions, so there are no borders and the visible area is the whole
// design area. Window pixels have y going down; design points have y going up.
#pragma once

#include <string>

#include "engine/app/ContextAttributes.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace e2d {

enum class ResolutionPolicy {
    // Stretch the design area over the frame; the aspect ratio may change.
    EXACT_FIT,
};

class View : public Ref {
public:
    static constexpr float DEFAULT_DESIGN_WIDTH = 480;
    static constexpr float DEFAULT_DESIGN_HEIGHT = 800;

    // Frame size defaults to the design size (one pixel per point).
    [[nodiscard]] static View* create(const std::string& title);
    [[nodiscard]] static View* createWithFrameSize(const std::string& title, const Size& frameSize);

    const std::string& getTitle() const { return title_; }
    void setTitle(const std::string& title) { title_ = title; }

    void setFrameSize(const Size& pixels);
    const Size& getFrameSize() const { return frameSize_; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // With exact fit the whole design area is visible from (0, 0).
    Size getVisibleSize() const { return designSize_; }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    // Pixels per design point along each axis.
    float getScaleX() const;
    float getScaleY() const;

    // A window pixel (origin top-left, y down) as a design point (origin bottom-left, y up).
    Vec2 convertWindowToDesign(const Vec2& pixel) const;
    Vec2 convertDesignToWindow(const Vec2& point) const;

    // Set by the application's context hook before the view is opened.
    static void setContextAttributes(const ContextAttributes& attributes);
    static ContextAttributes getContextAttributes();

private:
    View() = default;

    std::string title_;
    Size frameSize_{DEFAULT_DESIGN_WIDTH, DEFAULT_DESIGN_HEIGHT};
    Size designSize_{DEFAULT_DESIGN_WIDTH, DEFAULT_DESIGN_HEIGHT};
    ResolutionPolicy policy_ = ResolutionPolicy::EXACT_FIT;
};

} // namespace e2d
