// StepNumber: layout, then the counting tick.
#include "effects/StepNumber.h"

#include <algorithm>
#include <cstdlib>

#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Sequence.h"
#include "engine/event/EventDispatcher.h"

namespace tovik::ui {

namespace {
constexpr const char* INITIAL_TEXT = "0 pts";
constexpr const char* INITIAL_FONT = "tahoma";
constexpr float INITIAL_FONT_SIZE = 24;
} // namespace

StepNumber* StepNumber::create() {
    return e2d::createWithInit<StepNumber>();
}

bool StepNumber::init() {
    if (!e2d::Sprite::init()) return false;
    value = 0;
    targetValue = 0;
    setAnchorPoint(e2d::Vec2(0, 0.5f));
    label = e2d::Label::createWithSystemFont(INITIAL_TEXT, INITIAL_FONT, INITIAL_FONT_SIZE);
    if (!label) return false;
    // Reads the label, so it has to come after the label's creation; it gives the node a size
    // before the first setValue.
    calculateSize();
    addChild(label);
    return true;
}

// ---------------------------------------------------------------- counting

void StepNumber::setValue(int v) {
    targetValue = v;
    // Without this, a pending tick of the earlier count would run beside the new chain and the
    // number would count too fast. Other actions running on this node stop as well.
    stopAllActions();
    update();
}

// Leaves a count under way running: its next tick goes on from v towards the old target.
void StepNumber::reset(int v) {
    value = v;
    showValue();
}

void StepNumber::update() {
    // In 64 bits: the distance between two int32 values can exceed int32.
    int64_t step = std::llabs(int64_t{value} - int64_t{targetValue}) / 10;
    // The division gives 0 for distances below 10, which would leave the count stuck short of its
    // target. From 0 to 100 the ticks show 10, 19, 27 and so on, with the last stretch in ones.
    if (step == 0) step = 1;
    if (targetValue < value)
        value = static_cast<int32_t>(std::max<int64_t>(value - step, targetValue));
    else if (value < targetValue)
        value = static_cast<int32_t>(std::min<int64_t>(value + step, targetValue));
    showValue();
    // A tick schedules the next one only while some distance is left, so the chain ends by itself
    // on the target.
    if (value != targetValue) {
        runAction(e2d::Sequence::create(e2d::DelayTime::create(TICK_SECONDS),
                                        e2d::CallFunc::create([this] { update(); })));
    }
}

void StepNumber::showValue() {
    label->setString(std::to_string(value) + suffix);
    calculateSize();
}

// ---------------------------------------------------------------- looks

void StepNumber::calculateSize() {
    const e2d::Size size = label->getContentSize();
    setContentSize(size);
    label->setPosition(e2d::Vec2(size.width / 2, -size.height / 2));
    // Sent after the content size is set, so listeners read the new one. It goes out on each call,
    // even if the size came out the same.
    if (e2d::EventDispatcher* dispatcher = getEventDispatcher())
        dispatcher->dispatchCustomEvent(EVENT_SIZE_CHANGED);
}

void StepNumber::setFontTTF(const e2d::TTFConfig& config) {
    label->setTTFConfig(config);
    calculateSize();
}

void StepNumber::enableShadow(const e2d::Color4B& color, const e2d::Size& offset, int blurRadius) {
    label->enableShadow(color, offset, blurRadius);
    calculateSize();
}

void StepNumber::enableOutline(const e2d::Color4B& color, int size) {
    label->enableOutline(color, size);
    calculateSize();
}

// Glow and text colour, unlike shadow and outline, neither measure the label again nor send the
// size event.
void StepNumber::enableGlow(const e2d::Color4B& color) {
    label->enableGlow(color);
}

void StepNumber::setTextColor(const e2d::Color4B& color) {
    label->setTextColor(color);
}

} // namespace tovik::ui
