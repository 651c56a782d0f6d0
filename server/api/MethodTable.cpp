// The thirteen methods of the game API: for each, whether it needs a session, the parameters it
// requires (numbers and texts), and the call that answers it.
#include "server/api/MethodTable.h"

#include "server/api/AccountCalls.h"
#include "server/api/NewsCalls.h"
#include "server/api/RewardCalls.h"
#include "server/api/ScoreCalls.h"
#include "server/api/StoreCalls.h"

namespace skyrift::server {

namespace {

// Holds the one table that ties a method name to its requirements and its handler. It is built on
// first use, which C++ makes safe between threads, and is not changed afterwards. It lives until
// the program ends, so the pointers find gives out stay valid.
const std::vector<MethodSpec>& methods() {
    // In each row the numbers come before the texts. Both lists have the same type, so the
    // compiler would not notice a swap, and a text such as "scores" would then be refused as not a
    // number.
    static const std::vector<MethodSpec> table = {
        {"login_social", false, {}, {"account", "access_token"}, &AccountCalls::login},
        {"rift_getuserinfo", true, {}, {}, &AccountCalls::getUserInfo},
        {"rift_syncData",
         true,
         {"send_time", "gold", "craftId", "bulletId", "galaxyId", "firstLogin"},
         {"galaxyLevels", "scores", "craftLevels", "bulletLevel"},
         &AccountCalls::syncData},
        {"rift_getshopitem", true, {}, {}, &StoreCalls::getShop},
        {"rift_buyitem", true, {"itemId", "itemType"}, {}, &StoreCalls::buyItem},
        {"rift_equipitem", true, {"itemId", "itemType"}, {}, &StoreCalls::equipItem},
        {"rift_upgradeitem", true, {"itemId", "itemType"}, {}, &StoreCalls::upgradeItem},
        {"rift_getdailygift", true, {}, {}, &RewardCalls::getDailyGift},
        {"rift_recievedailygift", true, {}, {}, &RewardCalls::receiveDailyGift},
        {"rift_getwheelfortunegift", true, {}, {}, &RewardCalls::getWheelFortuneGifts},
        {"rift_receivewheelfortunegift", true, {}, {}, &RewardCalls::receiveWheelFortuneGift},
        {"rift_getnews", true, {}, {}, &NewsCalls::getNews},
        {"rift_sendscore", true, {"galaxyId", "levelId", "time", "send_time"}, {}, &ScoreCalls::sendScore},
    };
    return table;
}

} // namespace

// Compares the characters exactly, including case, so a name here must match what the client
// sends.
const MethodSpec* MethodTable::find(const std::string& name) {
    for (const MethodSpec& spec : methods())
        if (name == spec.name) return &spec;
    return nullptr;
}

} // namespace skyrift::server
