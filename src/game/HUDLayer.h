// HUDLayer: the panel at the top of the game screen.
//
// The craft's and the boss's icons and hit-point bars, the level number, the
// play clock and the player's gold. The game layer sets the icons and full
// bars; the play controller starts, pauses and stops the clock, reads it at
// the end and updates the bars after each hit.
//
// The clock counts whole seconds of its own 1-second schedule: slow mode
// does not slow it, and a pause drops the part of a second already run.
#pragma once

#include <string>

#include "engine/scene/Layer.h"

namespace e2d {
class Label;
class Sprite;
namespace ui {
class ImageView;
class LoadingBar;
} // namespace ui
} // namespace e2d

namespace kt_game_skyrift {

class HUDLayer : public e2d::Layer {
public:
    [[nodiscard]] static HUDLayer* create();
    ~HUDLayer() override;
    bool init() override;

    void setBossHP(int max);
    void setCraftHP(int max);
    void updateBossHP(int hp);
    void updateCraftHP(int hp);
    void setBossIcon(const std::string& frameName);
    void setCraftIcon(const std::string& frameName);
    void updateLevel(int galaxyId, int level);
    void updateGold();

    void startTimer();
    void stopTimer();
    void pauseTimer();
    void resumeTimer();
    void updateTime(float dt);
    int getTime();
    // The pause button belongs to the game layer; kept for its callers.
    void showPauseBtn(bool show);

    e2d::ui::LoadingBar* bossHpBar = nullptr;
    e2d::ui::LoadingBar* craftHpBar = nullptr;
    e2d::Sprite* panel = nullptr;
    e2d::Sprite* bossIconBg = nullptr;
    e2d::Sprite* craftIconBg = nullptr;
    e2d::ui::ImageView* bossIcon = nullptr;
    e2d::ui::ImageView* craftIcon = nullptr;
    int bossMaxHp = 0;
    int craftMaxHp = 0;
    int seconds = 0;
    e2d::Sprite* goldIcon = nullptr;
    e2d::Label* levelLabel = nullptr;
    e2d::Label* timeLabel = nullptr;
    e2d::Label* goldLabel = nullptr;

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    HUDLayer() = default;

private:
    void addPanel();
    void addBars();
    void addLabels();
    e2d::Label* makeLabel(const std::string& text, float fontSize);
    static void updateBar(e2d::ui::LoadingBar* bar, int hp, int max);
    e2d::ui::ImageView* placeIcon(e2d::ui::ImageView* icon, e2d::Sprite* iconBg, const std::string& frameName,
                                  float scale);
};

} // namespace kt_game_skyrift
