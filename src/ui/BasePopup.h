// BasePopup: the modal dialog every screen builds its popups on.
//
// A black veil over the whole screen that claims and swallows every touch,
// a nine-slice panel at the visible centre, a close button sitting on the
// panel's top-right corner and an (initially empty) title line. A popup is
// shown by adding it to a screen's layer and ends by removing itself with
// clean-up; there is no show or hide animation.
#pragma once

#include <string>

#include "engine/scene/LayerColor.h"
#include "engine/ui/Widget.h"

namespace e2d {
class Event;
class EventListenerTouchOneByOne;
class Label;
class Scale9Sprite;
class Touch;
namespace ui {
class Button;
}
} // namespace e2d

namespace kt_game_skyrift {

class BasePopup : public e2d::LayerColor {
public:
    using TouchEventType = e2d::ui::Widget::TouchEventType;

    [[nodiscard]] static BasePopup* create(const e2d::Size& size);
    ~BasePopup() override;
    // False only when the veil itself cannot be set up.
    virtual bool init(const e2d::Size& size);

    void onEnter() override;

    // Claims every touch that reaches the popup, so nothing beneath it reacts.
    virtual bool onTouchBegan(e2d::Touch* touch, e2d::Event* event);
    // Wired through virtual dispatch: an override is what the close button calls.
    virtual void btnCloseClicked(e2d::Ref* sender, TouchEventType type);
    // The back key, when this popup is the one on top: by default what the
    // close button does. False when the popup has no way to close (its close
    // button is hidden): the key is then ignored, and the screen beneath does
    // not act either.
    virtual bool onBackKey();

    void setTitle(const std::string& text);
    // Shows a whole picture stretched over the panel instead of the nine-slice
    // panel (full-screen popups whose picture has no frame to keep).
    void setPlainBackground(const char* frameName);
    // Asks the parent to remove the popup with clean-up, which ends it.
    void closePopup();

    e2d::Scale9Sprite* getBackground() const { return background; }
    e2d::ui::Button* getCloseButton() const { return closeButton; }
    e2d::Label* getTitle() const { return title; }
    const e2d::Size& getPanelSize() const { return size; }

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    BasePopup() = default;
    // The colour layer's initialiser is a step of init(size), not a way to
    // build a popup; each popup keeps its base's initialisers protected so.
    using e2d::LayerColor::init;

    e2d::Scale9Sprite* background = nullptr;
    e2d::ui::Button* closeButton = nullptr;
    e2d::Label* title = nullptr;
    e2d::Size size;

private:
    e2d::EventListenerTouchOneByOne* touchListener = nullptr;

    void addTouchSwallower();
    void addBackground();
    void addCloseButton();
    void addTitle();
};

} // namespace kt_game_skyrift
