// ButtonFactory: the one way a screen makes a button from its pictures.
//
// Buttons act on a touch that ends on them (the widget reports ENDED only
// then; a finger dragged off reports CANCELED), and most play the click
// sound first. Handlers keep the (sender, type) shape the screens declare,
// so a handler can also be called directly; `ended` and `endedWithClick`
// are the check each handler opens with.
#pragma once

#include <functional>

#include "engine/ui/Widget.h"

namespace e2d::ui {
class Button;
}

namespace kt_game_skyrift {

class ButtonFactory {
public:
    using TouchEventType = e2d::ui::Widget::TouchEventType;
    using TouchHandler = std::function<void(e2d::Ref* sender, TouchEventType type)>;
    using ClickHandler = std::function<void(e2d::Ref* sender)>;

    ButtonFactory() = delete;

    // Pictures are sprite-frame names of the loaded sheets; an empty disabled
    // picture keeps the normal one. Every touch phase reaches `handler`.
    [[nodiscard]] static e2d::ui::Button* create(const char* normal, const char* pressed,
                                                 const TouchHandler& handler, const char* disabled = "");
    // `onClick` runs once per touch that ends on the button, after the click sound.
    [[nodiscard]] static e2d::ui::Button* createClicking(const char* normal, const char* pressed,
                                                         const ClickHandler& onClick,
                                                         const char* disabled = "");

    // True for the touch phase buttons act on.
    static bool ended(TouchEventType type) { return type == TouchEventType::ENDED; }
    // The same, playing the click sound (when sounds are on) if so.
    static bool endedWithClick(TouchEventType type);
};

} // namespace kt_game_skyrift
