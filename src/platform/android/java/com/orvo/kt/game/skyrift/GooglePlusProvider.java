// Google+ sign-in and sharing as the bridge sees them. The sign-in answers
// {"errorCode": 0, "oauthCode": ...} (a non-zero errorCode on failure); a
// share answers {"errorCode": ..., "message": ...}.
package com.orvo.kt.game.skyrift;

import java.util.Map;

public interface GooglePlusProvider {
    void authenticate(Map<String, Object> params, Reply reply);
    void share(Map<String, Object> params, Reply reply);
}
