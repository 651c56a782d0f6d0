// CampaignShopper: how the campaign spends its gold between levels, through
// the guest's own shop, inventory and upgrade operations (GuestEconomy), the
// same ones the screens call; it never writes the profile itself.
//
// The strategy, one step at a time until no step is affordable:
//   1. the craft after the equipped one in the catalogue, when affordable:
//      buy it and equip it;
//   2. else the bullet type after the equipped one, likewise;
//   3. else upgrade whichever of the equipped craft and bullet type has the
//      cheaper next level (the craft on a tie), when affordable.
// So a new item is bought as soon as the gold reaches its price, and gold
// short of that goes into levels.
//
// Depends on the profile, the two item catalogues and GuestEconomy.
#pragma once

#include <string>
#include <vector>

namespace kt_game_skyrift {
class UserInfo;
}

namespace kt_game_skyrift::tools {

class CampaignShopper {
public:
    CampaignShopper() = delete;

    // Spends by the strategy; each step taken is one entry ("buy craft 2",
    // "upgrade bullet 1 to 3", ...), in order.
    static std::vector<std::string> spend(UserInfo& user);

    // The catalogue's next id after `current`, or 0 when `current` is the last.
    static int nextCraft(int current);
    static int nextBullet(int current);

private:
    static bool buyNext(UserInfo& user, std::vector<std::string>& steps);
    static bool upgradeCheaper(UserInfo& user, std::vector<std::string>& steps);
};

} // namespace kt_game_skyrift::tools
