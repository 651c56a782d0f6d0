// Spawn: runs finite actions side by side; lasts as long as the longest.
//
// Every child starts with the spawn and ends at its own duration (finished
// with update(1) on the frame its time is reached).
#pragma once

#include <vector>

#include "engine/action/ActionInterval.h"

namespace e2d {

class Spawn : public ActionInterval {
public:
    // Null entries are skipped, so a trailing nullptr is harmless.
    template <typename... Rest> static Spawn* create(FiniteTimeAction* first, Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    [[nodiscard]] static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    [[nodiscard]] static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

    Spawn() = default;
    ~Spawn() override;
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* clone() const override;
    // Each child reversed; shorter ones are delayed so that all end together,
    // mirroring the original. nullptr if any child cannot be reversed.
    Spawn* reverse() const override;

    const std::vector<FiniteTimeAction*>& getActions() const { return actions_; }

private:
    std::vector<FiniteTimeAction*> actions_;
    std::vector<bool> finished_;
};

} // namespace e2d
