// Turns a social platform's access token into the player it belongs to. The
// login call trusts nothing else; a deployment plugs the platforms' own token
// checks in here, the local setup the stand-in of this folder.
#pragma once

#include <optional>
#include <string>

namespace skyrift::server {

struct VerifiedPlayer {
    std::string platform;
    std::string player;
    std::string displayName;
    std::string avatarUrl;
};

class IdentityVerifier {
public:
    virtual ~IdentityVerifier() = default;
    // The player of a valid token; nullopt for a token the platform does not vouch for.
    virtual std::optional<VerifiedPlayer> verify(const std::string& platform, const std::string& token) = 0;

    static bool knownPlatform(const std::string& platform) {
        return platform == "facebook" || platform == "google" || platform == "yappa";
    }
};

// Used when the stand-in is switched off and no real provider is configured:
// every login is refused.
class NoIdentityProvider final : public IdentityVerifier {
public:
    std::optional<VerifiedPlayer> verify(const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

} // namespace skyrift::server
