// GplusLoginManager: the Google+ login and sharing of the Java side, as an
// interface whose operations do nothing unless a platform manager overrides
// them. instance() is the process-wide GplusLoginManager_Android.
//
// Depends on: the engine's value and node types.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Value.h"

namespace e2d {
class Node;
}

namespace kt_game_skyrift {

// (error code, token, message); error code 0 is a success.
using SocialLoginCallback = std::function<void(int, const std::string&, const std::string&)>;
// (error code, message).
using SocialShareCallback = std::function<void(int, const std::string&)>;

class GplusLoginManager {
public:
    static GplusLoginManager* instance();

    virtual void loginWithGplus(const SocialLoginCallback& /*callback*/, e2d::Node* /*node*/) {}
    virtual void shareLink(const SocialShareCallback& /*callback*/, e2d::Node* /*node*/) {}
    virtual void sharePhoto(const SocialShareCallback& /*callback*/, const std::string& /*path*/) {}
    virtual void onShareComplete(e2d::Node* /*node*/, const e2d::Value& /*value*/) {}
    virtual ~GplusLoginManager() = default;
};

} // namespace kt_game_skyrift
