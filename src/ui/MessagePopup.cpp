// MessagePopup: layout of the message and its buttons, and the answers.
#include "ui/MessagePopup.h"

#include <algorithm>
#include <cmath>

#include "data/AppConst.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "ui/kit/ButtonFactory.h"
#include "ui/kit/VisibleRect.h"

namespace kt_game_skyrift {

namespace {

const e2d::Size PANEL(480, 280);
const e2d::Rect LOADING_CAP_INSETS(127, 23, 207, 47);
constexpr float MESSAGE_FONT_SIZE = 20;
constexpr float MESSAGE_WIDTH = 300;
// The panel's picture has a rim; text stays this far inside the panel's sides.
constexpr float MESSAGE_SIDE_MARGIN = 30;
// The gap between the two buttons of a pair is twice this.
constexpr float BUTTON_HALF_GAP = 10;

} // namespace

// The texts break their own lines where a phrase ends. The width they wrap at
// is measured with the font the label really has (a fallback can be wider
// than the font the box was drawn for), before any wrapping: the widest line, at least the
// usual 300 points, and at most the panel's inside, past which a line wraps
// between words.
float MessagePopup::messageWidth(const e2d::Label& unwrapped) {
    const float widest = std::ceil(unwrapped.getContentSize().width);
    return std::min(std::max(MESSAGE_WIDTH, widest), maxMessageWidth());
}

float MessagePopup::maxMessageWidth() {
    return PANEL.width - 2 * MESSAGE_SIDE_MARGIN;
}

MessagePopup* MessagePopup::create(const char* message, int buttonType) {
    return e2d::createWithInit<MessagePopup>(message, buttonType);
}

bool MessagePopup::init(const char* message, int buttonType) {
    if (!BasePopup::init(PANEL)) {
        return false;
    }
    setTitle("Message");
    closeButton->setVisible(false);
    background->setSpriteFrameName(AppConst::LOADING_BG, LOADING_CAP_INSETS);
    background->setContentSize(PANEL);

    messageLabel = e2d::Label::createWithSystemFont(message ? message : "", "tahoma", MESSAGE_FONT_SIZE);
    messageLabel->setAlignment(e2d::TextHAlignment::CENTER, e2d::TextVAlignment::TOP);
    messageLabel->setMaxLineWidth(messageWidth(*messageLabel));
    messageLabel->setPosition(VisibleRect::center() + e2d::Vec2(0, 30));
    addChild(messageLabel);

    this->buttonType = buttonType;
    addButtons(buttonType);
    return true;
}

// The button passes on every touch phase it reports; answer() does the filtering. The caller must
// still position the returned button.
e2d::ui::Button* MessagePopup::addButton(const char* normal, const char* pressed, Handler handler) {
    auto* button =
        ButtonFactory::create(normal, pressed, [this, handler](e2d::Ref* sender, TouchEventType type) {
            (this->*handler)(sender, type);
        });
    addChild(button);
    return button;
}

void MessagePopup::addButtons(int buttonType) {
    const e2d::Vec2 c = VisibleRect::center();
    e2d::ui::Button* left = nullptr;
    if (buttonType == OK || buttonType == OK_NO) {
        left = addButton(AppConst::BTN_OK_NORMAL, AppConst::BTN_OK_CLICKED, &MessagePopup::btnOKClicked);
    } else if (buttonType == RETRY_NO) {
        left = addButton(AppConst::BTN_RETRY_NORMAL, AppConst::BTN_RETRY_CLICKED,
                         &MessagePopup::btnRetryClicked);
    } else {
        // Leaving here also keeps the null left pointer from being used in the layout below.
        return;
    }
    // Centres 30 points plus half a button above the panel's bottom edge.
    const float y = -PANEL.height / 2 + left->getContentSize().height / 2 + 30;
    if (buttonType == OK) {
        left->setPosition(c + e2d::Vec2(0, y));
        return;
    }
    // With a 120-point-wide button the centre lands 70 left of the middle, so the button spans
    // -130 to -10 and NO starts at +10.
    left->setPosition(c + e2d::Vec2(-left->getContentSize().width / 2 - BUTTON_HALF_GAP, y));
    auto* no = addButton(AppConst::BTN_NO_NORMAL, AppConst::BTN_NO_CLICKED, &MessagePopup::btnNOClicked);
    no->setPosition(c + e2d::Vec2(no->getContentSize().width / 2 + BUTTON_HALF_GAP, y));
}

// The callback is a reference to a member of this box, so the box must outlive the call; retain()
// guarantees that even if the callback removes the box. The final release() may destroy the box,
// so no member may be touched after it.
void MessagePopup::answer(const Callback& callback, TouchEventType type) {
    // A message box answers without the click sound.
    if (!ButtonFactory::ended(type)) {
        return;
    }
    // The callback runs before the box goes, and may replace it or the scene.
    retain();
    // Calling an empty std::function throws, so an unset callback is skipped and the box just
    // closes.
    if (callback) {
        callback(this, nullptr);
    }
    closePopup();
    release();
}

// The callback is read when the button is tapped, so one set after create() still takes effect.
void MessagePopup::btnOKClicked(e2d::Ref* /*sender*/, TouchEventType type) {
    answer(okCallback, type);
}

void MessagePopup::btnNOClicked(e2d::Ref* /*sender*/, TouchEventType type) {
    answer(noCallback, type);
}

bool MessagePopup::onBackKey() {
    switch (buttonType) {
    case OK:
        answer(nullptr, TouchEventType::ENDED);
        return true;
    case OK_NO:
    case RETRY_NO:
        answer(noCallback, TouchEventType::ENDED);
        return true;
    default:
        return false;
    }
}

void MessagePopup::btnRetryClicked(e2d::Ref* /*sender*/, TouchEventType type) {
    answer(retryCallback, type);
}

} // namespace kt_game_skyrift
