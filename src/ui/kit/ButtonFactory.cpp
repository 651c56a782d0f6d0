// ButtonFactory: sprite-frame buttons with their touch wiring.
#include "ui/kit/ButtonFactory.h"

#include "engine/ui/Button.h"
#include "ui/ClickSound.h"

namespace kt_game_skyrift {

// Builds buttons from sprite-frame names and keeps the click check in one place. createClicking
// wraps its handler so that phases other than ENDED are dropped, then leaves the attaching to
// create.
e2d::ui::Button* ButtonFactory::create(const char* normal, const char* pressed, const TouchHandler& handler,
                                       const char* disabled) {
    auto* button =
        e2d::ui::Button::create(normal, pressed, disabled ? disabled : "", e2d::ui::TextureResType::PLIST);
    if (button && handler) {
        button->addTouchEventListener(handler);
    }
    return button;
}

e2d::ui::Button* ButtonFactory::createClicking(const char* normal, const char* pressed,
                                               const ClickHandler& onClick, const char* disabled) {
    // The wrapper holds a copy of onClick, because it is called long after the caller's reference
    // may have ended.
    return create(
        normal, pressed,
        [onClick](e2d::Ref* sender, TouchEventType type) {
            if (endedWithClick(type) && onClick) {
                onClick(sender);
            }
        },
        disabled);
}

// Ask once per event: each call with ENDED plays the sound again.
bool ButtonFactory::endedWithClick(TouchEventType type) {
    if (!ended(type)) {
        return false;
    }
    ClickSound::play();
    return true;
}

} // namespace kt_game_skyrift
