// The stand-in social providers: they hand out single-use tokens that expire after two minutes for
// a named player of facebook, google or yappa, and vouch for them once at login.
#include "server/identity/StandInIdentity.h"

#include "server/base/Log.h"
#include "server/crypto/Digest.h"
#include "server/store/AccountStore.h"
#include "server/store/Database.h"

namespace skyrift::server {

// Keeps a reference to the database, so the Database must outlive this object; the clock and the
// address are its own copies.
StandInIdentity::StandInIdentity(Database& database, ServerClock clock, std::string identityUrl)
    : database(database), clock(clock), identityUrl(std::move(identityUrl)) {}

// Compares plain ASCII ranges, so the locale plays no part and any byte of a multi-byte character
// is refused. No slash, space or percent sign gets through, which lets avatarUrl join the name in
// unescaped.
bool StandInIdentity::validPlayer(const std::string& player) {
    if (player.empty() || player.size() > MAX_PLAYER_LENGTH) return false;
    for (char c : player) {
        bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '_' || c == '.' || c == '-';
        if (!allowed) return false;
    }
    return true;
}

std::string StandInIdentity::issue(const std::string& platform, const std::string& player, IssuedToken& out) {
    if (!knownPlatform(platform)) return "platform must be facebook, google or yappa";
    if (!validPlayer(player)) return "player must be 1 to 32 of the letters A-Z a-z, digits and _ . -";
    out.token = Digest::randomHex(24);
    out.expiresIn = TOKEN_LIFETIME;
    // The token is already in `out` here, so a caller may use it only when the returned text is
    // empty.
    bool stored = database.transact([&](SqlConnection& db) {
        return AccountStore::storeIdentityToken(db, out.token, {platform, player},
                                                clock.now() + TOKEN_LIFETIME);
    });
    return stored ? "" : "the token could not be stored";
}

std::optional<VerifiedPlayer> StandInIdentity::verify(const std::string& platform, const std::string& token) {
    std::optional<Identity> identity;
    // The token is taken before its platform is compared, and the lambda returns true whatever was
    // found.
    database.transact([&](SqlConnection& db) {
        identity = AccountStore::takeIdentityToken(db, token, clock.now());
        return true;
    });
    if (!identity || identity->platform != platform) {
        // An unknown platform is text the caller chose, so the log says "login" in its place.
        logLine("identity", "a %s token was refused (unknown, used or expired)",
                knownPlatform(platform) ? platform.c_str() : "login");
        return std::nullopt;
    }
    return VerifiedPlayer{identity->platform, identity->player, identity->player,
                          avatarUrl(identity->platform, identity->player)};
}

// The address must end in a slash: google and ann give "avatar/google/ann.png" straight after it.
std::string StandInIdentity::avatarUrl(const std::string& platform, const std::string& player) const {
    return identityUrl + "avatar/" + platform + "/" + player + ".png";
}

} // namespace skyrift::server
