// Show: sets the target's visibility to true; undone by Hide.
#include "engine/action/Show.h"

#include "engine/action/Hide.h"
#include "engine/scene/Node.h"

namespace e2d {

Show* Show::create() {
    return createWithInit<Show>();
}

void Show::update(float) {
    if (target_) target_->setVisible(true);
}

ActionInstant* Show::reverse() const {
    return Hide::create();
}

} // namespace e2d
