// Sequence: runs finite actions one after another.
//
// The children are driven by the sequence's own progress: when a frame's
// time passes the end of one child, that child is finished with update(1)
// and the next one is started and receives the rest of the frame's time, so
// a chain of actions takes exactly the sum of their durations. A child is
// started when its turn comes, so it reads the target as the previous child
// left it. Instant children run on the frame their turn is reached.
#pragma once

#include <vector>

#include "engine/action/ActionInterval.h"

namespace e2d {

class Sequence : public ActionInterval {
public:
    // Null entries are skipped, so a trailing nullptr is harmless.
    template <typename... Rest> static Sequence* create(FiniteTimeAction* first, Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    // An empty list gives a sequence that does nothing and ends at once.
    [[nodiscard]] static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    [[nodiscard]] static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

    Sequence() = default;
    ~Sequence() override;
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Sequence* clone() const override;
    // The reversed children in reverse order; nullptr if any child cannot be reversed.
    Sequence* reverse() const override;

    const std::vector<FiniteTimeAction*>& getActions() const { return actions_; }

private:
    std::vector<FiniteTimeAction*> actions_;
    std::vector<double> starts_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

} // namespace e2d
