// The Facebook SDK as the bridge sees it: one operation per native request,
// each given the request's parameters and a Reply for its answer. Logins
// answer {"success": true, "access_token": ...} or {"success": false}.
package com.orvo.kt.game.skyrift;

import java.util.Map;

public interface FacebookProvider {
    void login(Map<String, Object> params, Reply reply);
    void logout(Map<String, Object> params, Reply reply);
    void shareLink(Map<String, Object> params, Reply reply);
    void showPostFeedDialog(Map<String, Object> params, Reply reply);
    void uploadPhoto(Map<String, Object> params, Reply reply);
    void getImgDirToCapture(Map<String, Object> params, Reply reply);
    void getFriendList(Map<String, Object> params, Reply reply);
    void getUserInfo(Map<String, Object> params, Reply reply);
    void inviteFriend(Map<String, Object> params, Reply reply);
}
