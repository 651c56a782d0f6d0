// ItemGift: one day's tile of the daily gift: a back picture, the gift's icon,
// its amount and, once taken, a tick mark.
//
// States: 0 taken (first back, ticked), 1 today's gift waiting (second back),
// 2 not available (third back: a later day, or today's already taken).
#pragma once

#include <string>

#include "engine/scene/Sprite.h"

namespace e2d {
class Label;
}

namespace kt_game_skyrift {

class ItemGift : public e2d::Sprite {
public:
    enum State { TAKEN = 0, WAITING = 1, UNAVAILABLE = 2 };

    [[nodiscard]] static ItemGift* create(const std::string& back, const std::string& icon,
                                          const std::string& mark, const std::string& text);
    // The tile of day `day` for a gift of that type (0 gold, 1 bullet, 2 craft)
    // and amount; an unknown type gives an empty tile.
    [[nodiscard]] static ItemGift* createReceivedItemGift(int day, int type, int amount);
    bool init(const std::string& back, const std::string& icon, const std::string& mark,
              const std::string& text);

    void setState(int state);
    int getState() const { return state; }

    // The state of day `day` (from 1) for a streak of `numDays` days.
    static int stateOfDay(int day, int numDays, bool receivedToday);

    e2d::Sprite* backPicture = nullptr;
    e2d::Sprite* iconPicture = nullptr;
    e2d::Sprite* tickMark = nullptr;
    e2d::Label* amountLabel = nullptr;

protected:
    template <typename T, typename... Args> friend T* e2d::createWithInit(Args&&... args);
    ItemGift() = default;
    using e2d::Sprite::init;

private:
    int state = TAKEN;
};

} // namespace kt_game_skyrift
