// MessagePopup: a message box with one or two buttons and caller callbacks.
//
// Closed only through its buttons: each acts on touch-ended, runs its
// callback (if set) with this box and a null user pointer, then removes the
// box. A callback may therefore show another popup or change scenes.
// A button type outside 1-3 gives a box without buttons, which stays until
// its owner removes it. The back key dismisses a one-button box and answers
// NO in a two-button one.
#pragma once

#include <functional>

#include "ui/BasePopup.h"
#include "ui/MessageButtonType.h"

namespace kt_game_skyrift {

class MessagePopup : public BasePopup {
public:
    using Callback = std::function<void(e2d::Ref* sender, void* userData)>;

    [[nodiscard]] static MessagePopup* create(const char* message, int buttonType);
    bool init(const char* message, int buttonType);

    void setOKCallback(const Callback& callback) { okCallback = callback; }
    void setNOCallback(const Callback& callback) { noCallback = callback; }
    void setRetryCallback(const Callback& callback) { retryCallback = callback; }

    void btnOKClicked(e2d::Ref* sender, TouchEventType type);
    void btnNOClicked(e2d::Ref* sender, TouchEventType type);
    void btnRetryClicked(e2d::Ref* sender, TouchEventType type);
    // A one-button box is dismissed without its callback; a two-button box
    // answers NO; a box without buttons ignores the key.
    bool onBackKey() override;

    e2d::Label* getMessageLabel() const { return messageLabel; }
    // The widest a message line may be before it wraps between words.
    static float maxMessageWidth();

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    MessagePopup() = default;
    using BasePopup::init;

private:
    using Handler = void (MessagePopup::*)(e2d::Ref*, TouchEventType);
    e2d::ui::Button* addButton(const char* normal, const char* pressed, Handler handler);
    void addButtons(int buttonType);
    void answer(const Callback& callback, TouchEventType type);
    static float messageWidth(const e2d::Label& label);

    int buttonType = 0;
    e2d::Label* messageLabel = nullptr;
    Callback okCallback;
    Callback noCallback;
    Callback retryCallback;
};

} // namespace kt_game_skyrift
