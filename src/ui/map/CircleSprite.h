// CircleSprite: one level button of the galaxy map.
//
// The level picture (its colour tells the state) sits in the middle of an
// information circle that carries three stars, with the level's name and
// best time beside it. The information shows only while the level is the
// selected one; the level picture always shows. Placed by its centre.
//
// Depends on the engine's colour layer, button, sprite and label; MapRules.
#pragma once

#include <string>

#include "engine/scene/LayerColor.h"
#include "engine/ui/Widget.h"
#include "ui/map/StateButton.h"

namespace e2d {
class Label;
class Sprite;
namespace ui {
class Button;
}
} // namespace e2d

namespace kt_game_skyrift {

class CircleSprite : public e2d::LayerColor {
public:
    using TouchHandler = e2d::ui::Widget::ccWidgetTouchCallback;

    [[nodiscard]] static CircleSprite* create(int galaxyId, int level);
    bool init(int galaxyId, int level);

    void setButtonState(StateButton state);
    StateButton getButtonState() const { return buttonState; }
    // 0 or less: three empty stars; 1: the left one yellow; 2: left and middle; 3 or more: all.
    void setNumberOfStar(int count);
    // "LV " + text, and the best time as a clock text.
    void setInfoValue(const std::string& text, int bestTimeSeconds);
    // The circle with its stars and the labels; the level picture stays.
    void setInfoVisible(bool visible);
    bool isInfoVisible() const;
    void setCanShowInfo(bool can);
    // Every touch phase of the level picture.
    void setTouchHandler(const TouchHandler& handler);

    int getGalaxyId() const { return galaxyId; }
    int getLevel() const { return level; }
    e2d::ui::Button* getLevelButton() const { return levelButton; }
    e2d::Sprite* getStar(int index) const { return stars[index]; }
    e2d::Label* getLevelLabel() const { return levelLabel; }
    e2d::Label* getTimeLabel() const { return timeLabel; }

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    CircleSprite() = default;
    using e2d::LayerColor::init;

private:
    bool addCircleWithStars();
    void addInfoLayer();

    e2d::ui::Button* levelButton = nullptr;
    e2d::Sprite* infoCircle = nullptr;
    // Left, middle, right.
    e2d::Sprite* stars[3] = {nullptr, nullptr, nullptr};
    e2d::Layer* infoLayer = nullptr;
    e2d::Label* levelLabel = nullptr;
    e2d::Label* timeLabel = nullptr;
    int galaxyId = 0;
    int level = 0;
    StateButton buttonState = LOCKED;
    bool canShowInfo = true;
};

} // namespace kt_game_skyrift
