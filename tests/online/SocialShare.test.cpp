// What the sharing requests carry, and the lines their answers log.
#include "online/SocialShare.h"

#include <gtest/gtest.h>

#include "BridgeTestSupport.h"
#include "data/AppConst.h"
#include "data/DeploymentSettings.h"

namespace {

using bridge_test::answerFromOtherSide;
using bridge_test::LogCapture;
using bridge_test::MessageTap;
using e2d::Value;
using e2d::ValueMap;
using kt_game_skyrift::DeploymentSettings;
using kt_game_skyrift::SocialShare;

// Sends each sharing request with a MessageTap in place and compares the name and parameters of
// the message that goes out. For the two Facebook requests it then plays the other side, answering
// the selector the message carried in to_be_called, and looks for the line that the answer logs.
// The addresses expected in the messages are the ones SetUp installs in the deployment settings,
// which must therefore be in place before a request is made. TearDown installs default settings so
// that these addresses do not reach later tests.
class SocialShareTest : public testing::Test {
protected:
    void SetUp() override {
        DeploymentSettings settings;
        settings.facebookPageUrl = "http://page.example/skyrift";
        settings.appLink = "http://invite.example/join";
        settings.previewImageUrl = "http://invite.example/preview.png";
        DeploymentSettings::install(settings);
    }
    void TearDown() override { DeploymentSettings::install({}); }
};

TEST_F(SocialShareTest, AFacebookPhotoCarriesThePageAndThePicture) {
    MessageTap tap;
    LogCapture log;
    SocialShare::uploadPhotoToFacebook(nullptr, "/data/screenshot.png");
    EXPECT_EQ(tap.last().name, "FB_uploadPhoto");
    EXPECT_EQ(tap.last().params, Value(ValueMap{{"url", Value("http://page.example/skyrift")},
                                                {"img", Value("/data/screenshot.png")},
                                                {"to_be_called", Value("onCallbackUploadPhoto")}}));
    // The selector must be the same text the request carried in to_be_called, or the answer would
    // not match the request being tested.
    answerFromOtherSide("onCallbackUploadPhoto", Value(ValueMap{{"success", Value(true)}}));
    EXPECT_TRUE(log.contains("================== Share FB succ"));
}

TEST_F(SocialShareTest, AnInvitationCarriesTheLinkAndItsPreview) {
    MessageTap tap;
    LogCapture log;
    SocialShare::inviteFacebookFriends(nullptr);
    EXPECT_EQ(tap.last().name, "FB_inviteFriend");
    EXPECT_EQ(tap.last().params,
              Value(ValueMap{{"app_link", Value("http://invite.example/join")},
                             {"preview_image_url", Value("http://invite.example/preview.png")},
                             {"to_be_called", Value("onCallbackInviteFriend")}}));
    answerFromOtherSide("onCallbackInviteFriend", Value(ValueMap{{"success", Value(true)}}));
    EXPECT_TRUE(log.contains("================= Invite friend succ"));
}

TEST_F(SocialShareTest, AGooglePlusPictureShareCarriesThePicture) {
    MessageTap tap;
    SocialShare::sharePhotoOnGplus("/data/screenshot.png");
    EXPECT_EQ(tap.last().name, "shareLinkGooglePlus");
    // Only the picture is compared, so the other parameters may change freely; at() throws when
    // the key is missing, which also fails the test.
    EXPECT_EQ(tap.last().params.asValueMap().at("image"), Value("/data/screenshot.png"));
}

} // namespace
