// TintTo: changes the target's colour to a value over a duration.
#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/Color.h"

namespace e2d {

class TintTo : public ActionInterval {
public:
    [[nodiscard]] static TintTo* create(float duration, const Color3B& color);
    [[nodiscard]] static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);

    TintTo() = default;
    bool init(float duration, const Color3B& color);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override { return create(duration_, to_); }

private:
    Color3B from_;
    Color3B to_;
};

} // namespace e2d
