// StepNumber: a number that counts towards a new value instead of jumping to
// it. Each tick covers a tenth of the distance left (at least 1), so a large
// change rolls fast at first and slows near the end; a tick is one frame
// (a 0.01 s delay, run by the node's own actions). The text is the number
// followed by an optional suffix.
//
// Anchored at (0, 0.5): placed by its left edge and vertical middle. Its
// content size follows the label's, and every change of text dispatches
// "event_stepnumber_size_changed" so that owners can lay out around it.
//
// Depends on the engine's sprite, label, actions and event dispatcher.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Color.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace tovik::ui {

class StepNumber : public e2d::Sprite {
public:
    static constexpr const char* EVENT_SIZE_CHANGED = "event_stepnumber_size_changed";
    static constexpr float TICK_SECONDS = 0.01f;

    [[nodiscard]] static StepNumber* create();
    bool init() override;

    // Counts from the number shown towards `v`, stopping any count under way.
    void setValue(int v);
    // Shows `v` at once; the target is left where it was.
    void reset(int v);
    int getValue() const { return value; }
    int getTargetValue() const { return targetValue; }
    const std::string& getSuffix() const { return suffix; }
    // Shown from the next change of text.
    void setSuffix(const std::string& text) { suffix = text; }

    void setFontTTF(const e2d::TTFConfig& config);
    void enableShadow(const e2d::Color4B& color, const e2d::Size& offset, int blurRadius);
    void enableOutline(const e2d::Color4B& color, int size);
    void enableGlow(const e2d::Color4B& color);
    void setTextColor(const e2d::Color4B& color);

    // Content size = the label's; the label re-centred; the size event dispatched.
    void calculateSize();
    // One counting tick. The ticks run on the node's own actions; the
    // scheduler's per-frame update is the node's, untouched.
    void update();
    using e2d::Sprite::update;

    e2d::Label* getLabel() const { return label; }

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    StepNumber() = default;

private:
    void showValue();

    std::string suffix;
    int32_t value = 0;
    int32_t targetValue = 0;
    e2d::Label* label = nullptr;
};

} // namespace tovik::ui
