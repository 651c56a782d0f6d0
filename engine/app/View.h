// View: the surface the game is shown on, and how design points map to it.
//
// The frame size is the window in pixels (headless: the off-screen surface).
// The design resolution is the coordinate space the game lays out in (480 x
// 800 for this game). It is letterboxed on the frame (Letterbox): one scale
// for both axes, the largest that fits, centred between bars, so the visible
// area is the whole design area at any window shape. The renderer draws
// through the same mapping, so a window pixel maps back to the point drawn
// there. Window pixels have y going down; design points have y going up.
#pragma once

#include <string>

#include "engine/app/ContextAttributes.h"
#include "engine/base/Geometry.h"
#include "engine/base/Letterbox.h"
#include "engine/base/Ref.h"

namespace e2d {

enum class ResolutionPolicy {
    // The whole design area is shown: the game asks for exact fit, which on a
    // frame of another shape keeps the aspect ratio and adds bars.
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
    // Pixels per design point, the same along each axis.
    float getScaleX() const;
    float getScaleY() const;
    // The one mapping of design points to frame pixels.
    Letterbox getMapping() const { return Letterbox::fit(designSize_, frameSize_); }

    // A window pixel (origin top-left, y down) as a design point (origin
    // bottom-left, y up); a pixel on a bar maps outside the design area.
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
