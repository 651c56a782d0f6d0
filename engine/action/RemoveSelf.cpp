// RemoveSelf: the last step of a node's own exit sequence.
#include "engine/action/RemoveSelf.h"

#include "engine/scene/Node.h"

namespace e2d {

RemoveSelf* RemoveSelf::create() {
    return createWithInit<RemoveSelf>();
}

void RemoveSelf::update(float) {
    // The action manager holds the target for the rest of the step, so the
    // clean-up that removes this very action is safe here.
    if (target_) target_->removeFromParentAndCleanup(true);
}

} // namespace e2d
