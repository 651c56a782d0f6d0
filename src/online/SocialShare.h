// SocialShare: the sharing requests the screens make, with their answers.
//
// A result picture goes to Facebook (with the game's page) or to Google+; an
// invitation to Facebook friends carries the invitation link and its preview
// picture. Their answers are only logged: nothing on screen waits for them.
//
// Depends on: FBNDKHelper, the Google+ manager, the deployment settings.
#pragma once

#include <string>

namespace e2d {
class Node;
}

namespace kt_game_skyrift {

class SocialShare {
public:
    static void uploadPhotoToFacebook(e2d::Node* node, const std::string& picturePath);
    static void sharePhotoOnGplus(const std::string& picturePath);
    static void inviteFacebookFriends(e2d::Node* node);
};

} // namespace kt_game_skyrift
