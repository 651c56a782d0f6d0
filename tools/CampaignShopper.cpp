// CampaignShopper: see the header.
#include "tools/CampaignShopper.h"

#include <map>
#include <optional>

#include "data/BulletData.h"
#include "data/CraftData.h"
#include "data/GuestEconomy.h"
#include "data/UserInfo.h"
#include "engine/base/Log.h"

namespace kt_game_skyrift::tools {

namespace {

// Spends the profile's gold in small steps, buying the next catalogue item where the gold allows
// and otherwise raising a level. The choice of a step reads the profile's gold, equipment and
// levels afresh, so a step builds on what the one before it changed. Changes go through the
// economy's operations, and a refusal is logged and counts as no step. The id 0 stands for the end
// of a catalogue, so a real item must not use it.
template <typename Info> int nextKey(const std::map<int, Info>& list, int current) {
    const auto next = list.upper_bound(current);
    return next == list.end() ? 0 : next->first;
}

using Economy = GuestEconomy;

// A purchase the economy refused although the shopper thought it affordable
// means the two disagree on a rule; worth a line, and the step is not taken.
bool done(Economy::Result result, const char* what, int id) {
    if (result == Economy::Result::DONE) return true;
    e2d::logTagged("tools", "campaign: %s %d refused: %s", what, id, Economy::describe(result));
    return false;
}

} // namespace

// Ids may have gaps: in a catalogue of 1, 2 and 5, the craft after 2 is 5, and after 5 comes 0.
int CampaignShopper::nextCraft(int current) {
    return nextKey(CraftData::list, current);
}

int CampaignShopper::nextBullet(int current) {
    return nextKey(BulletData::list, current);
}

std::vector<std::string> CampaignShopper::spend(UserInfo& user) {
    std::vector<std::string> steps;
    // The || tries an upgrade when nothing was bought, and after a step of either kind buying is
    // tried first again. The loop ends when both return false.
    while (buyNext(user, steps) || upgradeCheaper(user, steps)) {
    }
    return steps;
}

bool CampaignShopper::buyNext(UserInfo& user, std::vector<std::string>& steps) {
    const int craft = nextCraft(user.craftId);
    // The test for 0 must come first, as 0 is no id to look up.
    if (craft != 0 && CraftData::getCraftInfo(craft).price <= user.gold) {
        if (!done(Economy::buyCraft(user, craft), "buying craft", craft)) return false;
        // nextCraft counts from the equipped craft, so equipping the new one is what moves the
        // next pass along the catalogue.
        if (!done(Economy::equipCraft(user, craft), "equipping craft", craft)) return false;
        steps.push_back("buy craft " + std::to_string(craft));
        return true;
    }
    const int bullet = nextBullet(user.bulletId);
    if (bullet != 0 && BulletData::getBulletInfo(bullet).price <= user.gold) {
        if (!done(Economy::buyBullet(user, bullet), "buying bullet", bullet)) return false;
        if (!done(Economy::equipBullet(user, bullet), "equipping bullet", bullet)) return false;
        steps.push_back("buy bullet " + std::to_string(bullet));
        return true;
    }
    return false;
}

bool CampaignShopper::upgradeCheaper(UserInfo& user, std::vector<std::string>& steps) {
    const int craft = user.craftId, bullet = user.bulletId;
    const std::optional<int> craftPrice =
        Economy::upgradePrice(CraftData::getCraftInfo(craft).upgPrice, user.levelOfCraft(craft));
    const std::optional<int> bulletPrice =
        Economy::upgradePrice(BulletData::getBulletInfo(bullet).upgPrice, user.levelOfBullet(bullet));
    // An empty price takes that item out of the choice. Prices of 300 for the craft and 200 for
    // the bullet pick the bullet; 300 for both picks the craft.
    const bool craftFirst = craftPrice && (!bulletPrice || *craftPrice <= *bulletPrice);
    const std::optional<int> price = craftFirst ? craftPrice : bulletPrice;
    // If the cheaper upgrade costs more than the gold, so does the other. When both prices are
    // empty, price is empty too.
    if (!price || *price > user.gold) return false;
    if (craftFirst) {
        if (!done(Economy::upgradeCraft(user, craft), "upgrading craft", craft)) return false;
        // The level is read after the upgrade, so the entry names the level reached.
        steps.push_back("upgrade craft " + std::to_string(craft) + " to " +
                        std::to_string(user.levelOfCraft(craft)));
    } else {
        if (!done(Economy::upgradeBullet(user, bullet), "upgrading bullet", bullet)) return false;
        steps.push_back("upgrade bullet " + std::to_string(bullet) + " to " +
                        std::to_string(user.levelOfBullet(bullet)));
    }
    return true;
}

} // namespace kt_game_skyrift::tools
