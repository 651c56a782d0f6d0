// CheckBox: box and mark pictures, toggling on release.
#include "engine/ui/CheckBox.h"

#include "engine/ui/WidgetPicture.h"

namespace e2d::ui {

// Shows a box and an optional mark by switching the visibility of up to five picture nodes.
// updateLook derives what is visible from selected_ and the widget's bright and highlighted
// states, and runs after loading, selection and press-state changes. A release flips selected_
// first, then runs the base handling, then calls the listener. The plain box's size is the
// reference by which all the pictures are scaled.
CheckBox* CheckBox::create() {
    return createWithInit<CheckBox>();
}

// The empty names leave the pressed and disabled slots without nodes, so updateLook falls back to
// the plain box and mark.
CheckBox* CheckBox::create(const std::string& backGround, const std::string& cross, TextureResType type) {
    return create(backGround, "", cross, "", "", type);
}

CheckBox* CheckBox::create(const std::string& backGround, const std::string& backGroundSelected,
                           const std::string& cross, const std::string& backGroundDisabled,
                           const std::string& frontCrossDisabled, TextureResType type) {
    CheckBox* box = create();
    if (box) {
        box->loadTextures(backGround, backGroundSelected, cross, backGroundDisabled, frontCrossDisabled, type);
    }
    return box;
}

bool CheckBox::init() {
    if (!Widget::init()) {
        return false;
    }
    ignoreSize_ = true;
    setTouchEnabled(true);
    return true;
}

void CheckBox::loadTextures(const std::string& backGround, const std::string& backGroundSelected,
                            const std::string& cross, const std::string& backGroundDisabled,
                            const std::string& frontCrossDisabled, TextureResType type) {
    loadPicture(BOX, backGround, type);
    loadPicture(BOX_PRESSED, backGroundSelected, type);
    loadPicture(CROSS, cross, type);
    loadPicture(BOX_DISABLED, backGroundDisabled, type);
    loadPicture(CROSS_DISABLED, frontCrossDisabled, type);
    // Sizing and showing wait until all five slots are filled, as loadPicture does neither.
    setContentSize(customSize_);
    updateLook();
}

// The old node goes before the name is checked, so loading an empty name clears the slot.
void CheckBox::loadPicture(PictureIndex index, const std::string& name, TextureResType type) {
    Picture& picture = pictures_[index];
    if (picture.node) {
        removeProtectedChild(picture.node);
        picture.node = nullptr;
    }
    if (name.empty()) {
        return;
    }
    picture.node = WidgetPicture::create(name, type, false, Rect::ZERO, picture.size);
    if (picture.node) {
        // Marks draw over boxes.
        bool isCross = index == CROSS || index == CROSS_DISABLED;
        addProtectedChild(picture.node, isCross ? 1 : -1);
    }
}

void CheckBox::setSelected(bool selected) {
    selected_ = selected;
    updateLook();
}

void CheckBox::releaseUpEvent() {
    // The new state is in place before anyone hears about the tap.
    setSelected(!selected_);
    Widget::releaseUpEvent();
    // The listener is copied to a local, so it can replace itself through addEventListener while
    // it runs. selected_ is read after the base handling, so a change made there is reflected in
    // the reported event.
    if (auto callback = checkBoxCallback_) {
        callback(this, selected_ ? EventType::SELECTED : EventType::UNSELECTED);
    }
}

// Every picture is scaled by how much the box is: a mark keeps its size
// relative to the box.
void CheckBox::onSizeChanged() {
    const Size& size = getContentSize();
    const Size& boxSize = pictures_[BOX].size;
    // A 40 by 40 box in a 60 by 60 widget gives 1.5, so a 20 by 20 mark is drawn at 30 by 30. A
    // box without a size gives scale 1 instead of a division by zero.
    float sx = boxSize.width > 0 ? size.width / boxSize.width : 1;
    float sy = boxSize.height > 0 ? size.height / boxSize.height : 1;
    for (Picture& picture : pictures_) {
        if (!picture.node) {
            continue;
        }
        picture.node->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        picture.node->setPosition(size.width / 2, size.height / 2);
        picture.node->setScaleX(sx);
        picture.node->setScaleY(sy);
    }
}

// Exactly one box and at most one mark show; a missing variant falls back
// to the plain box or mark.
void CheckBox::updateLook() {
    for (Picture& picture : pictures_) {
        if (picture.node) {
            picture.node->setVisible(false);
        }
    }
    // Can still return nullptr when the fallback is missing too, hence the checks before showing.
    auto pick = [&](PictureIndex wanted, PictureIndex fallback) {
        return pictures_[wanted].node ? pictures_[wanted].node : pictures_[fallback].node;
    };
    Node* box = pictures_[BOX].node;
    Node* cross = selected_ ? pictures_[CROSS].node : nullptr;
    // Not being bright takes precedence over being highlighted. There is no pressed mark, so a
    // selected box under the finger shows BOX_PRESSED with the plain CROSS.
    if (!isBright()) {
        box = pick(BOX_DISABLED, BOX);
        cross = selected_ ? pick(CROSS_DISABLED, CROSS) : nullptr;
    } else if (isHighlighted()) {
        box = pick(BOX_PRESSED, BOX);
    }
    if (box) box->setVisible(true);
    if (cross) cross->setVisible(true);
}

// Reads the result of updateLook from the nodes: nullptr while unselected, or when neither mark
// has a picture.
Node* CheckBox::getVisibleCross() const {
    for (PictureIndex index : {CROSS, CROSS_DISABLED}) {
        if (pictures_[index].node && pictures_[index].node->isVisible()) return pictures_[index].node;
    }
    return nullptr;
}

Node* CheckBox::getVisibleBox() const {
    for (PictureIndex index : {BOX, BOX_PRESSED, BOX_DISABLED}) {
        if (pictures_[index].node && pictures_[index].node->isVisible()) return pictures_[index].node;
    }
    return nullptr;
}

} // namespace e2d::ui
