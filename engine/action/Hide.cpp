// Hide: sets the target's visibility to false; undone by Show.
#include "engine/action/Hide.h"

#include "engine/action/Show.h"
#include "engine/scene/Node.h"

namespace e2d {

Hide* Hide::create() {
    return createWithInit<Hide>();
}

void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

ActionInstant* Hide::reverse() const {
    return Show::create();
}

} // namespace e2d
