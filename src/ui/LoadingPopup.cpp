// LoadingPopup: the shared instance and its small panel.
#include "ui/LoadingPopup.h"

#include "data/AppConst.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "ui/kit/VisibleRect.h"

namespace kt_game_skyrift {

LoadingPopup* LoadingPopup::instance = nullptr;

LoadingPopup* LoadingPopup::getInstance() {
    if (!instance) {
        instance = new LoadingPopup();
        instance->initPanel();
    }
    return instance;
}

void LoadingPopup::destroyInstance() {
    if (!instance) {
        return;
    }
    if (instance->getParent()) {
        instance->getParent()->removeChild(instance, true);
    }
    instance->release();
    instance = nullptr;
}

bool LoadingPopup::initPanel() {
    if (!BasePopup::init(e2d::Size(480, 93))) {
        return false;
    }
    closeButton->setVisible(false);
    // The panel takes the loading picture's own size (a little narrower than
    // the screen); unlike the message box, the base's size is not put back.
    background->setSpriteFrameName(AppConst::LOADING_BG, e2d::Rect(127, 23, 207, 47));
    background->setContentSize(background->getOriginalSize());
    auto* text = e2d::Label::createWithSystemFont("Loading...", "tahoma", 20);
    text->setPosition(VisibleRect::center());
    addChild(text);
    return true;
}

} // namespace kt_game_skyrift
