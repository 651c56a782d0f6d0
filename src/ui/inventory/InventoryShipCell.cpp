// InventoryShipCell: the circle, the picture and the selection turn.
#include "ui/inventory/InventoryShipCell.h"

#include "data/AppConst.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/RotateBy.h"
#include "engine/ui/Button.h"
#include "ui/inventory/InventoryLayer.h"
#include "ui/kit/ButtonFactory.h"

namespace kt_game_skyrift {

// Draws one grid cell from two stacked buttons, a circle and a picture, which share one tap
// handler. The cell holds either a craft or a bullet id, and a tap goes to the owner's
// didSelectCell, which starts and stops the turning.
InventoryShipCell* InventoryShipCell::inventoryCell(float width, float height) {
    return e2d::createWithInit<InventoryShipCell>(width, height);
}

bool InventoryShipCell::init(float width, float height) {
    if (!e2d::ui::Widget::init()) {
        return false;
    }
    auto onTap = [this](e2d::Ref*, TouchEventType type) { tapped(type); };
    circleButton = ButtonFactory::create(AppConst::INVENTORY_CIRCLE, AppConst::INVENTORY_CIRCLE, onTap);
    const e2d::Size circle = circleButton->getContentSize();
    // Stretches the circle to the cell, so a 100-wide picture in a 140-wide cell gets scale 1.4.
    // The check avoids dividing by zero when the picture has no size.
    if (circle.width > 0 && circle.height > 0) {
        circleButton->setScaleX(width / circle.width);
        circleButton->setScaleY(height / circle.height);
    }
    circleButton->setPosition(e2d::Vec2(width / 2, height / 2));
    addChild(circleButton);
    // This icon is a placeholder until setCraftId or setBulletId loads the item's own.
    pictureButton = ButtonFactory::create(AppConst::getCraftIconTextureName(1, 1).c_str(), "", onTap);
    pictureButton->setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
    pictureButton->setPosition(e2d::Vec2(width / 2, height / 2));
    addChild(pictureButton, 1);
    setContentSize(e2d::Size(width, height));
    // The grid's slots are lower-left corners, so the cell is anchored there.
    setAnchorPoint(e2d::Vec2(0, 0));
    return true;
}

void InventoryShipCell::setPicture(const std::string& frameName) {
    pictureButton->loadTextures(frameName, frameName, "", e2d::ui::TextureResType::PLIST);
}

void InventoryShipCell::setCraftId(int id) {
    craftId = id;
    // -1 marks the kind this cell does not hold.
    bulletId = -1;
    setPicture(AppConst::craftImageByLevel(id));
}

void InventoryShipCell::setBulletId(int id) {
    bulletId = id;
    craftId = -1;
    setPicture(AppConst::bulletImageByLevel(id));
}

void InventoryShipCell::showSelectAnimation() {
    // Stops any earlier turn first, so that repeated calls do not add up to a faster spin.
    circleButton->stopAllActions();
    circleButton->runAction(e2d::RepeatForever::create(e2d::RotateBy::create(2, 360)));
}

void InventoryShipCell::clearSelectAnimation() {
    circleButton->stopAllActions();
    // The turn may stop at any angle, so the circle is set upright again.
    circleButton->setRotation(0);
}

void InventoryShipCell::tapped(TouchEventType type) {
    if (ButtonFactory::endedWithClick(type) && owner) {
        owner->didSelectCell(this);
    }
}

} // namespace kt_game_skyrift
