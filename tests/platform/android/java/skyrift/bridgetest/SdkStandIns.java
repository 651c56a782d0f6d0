// Test providers that answer as the social SDKs would: the Facebook login at
// once on the calling thread, Google+ and Yappa from threads of their own.
// Every message text native code sends is kept for the checks.
package skyrift.bridgetest;

import com.orvo.kt.game.skyrift.AndroidNativeBridge;
import com.orvo.kt.game.skyrift.FacebookProvider;
import com.orvo.kt.game.skyrift.GooglePlusProvider;
import com.orvo.kt.game.skyrift.Reply;
import com.orvo.kt.game.skyrift.UYappaBinding;
import com.orvo.kt.game.skyrift.YappaProvider;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

final class SdkStandIns implements FacebookProvider, GooglePlusProvider, YappaProvider {
    static final String FACEBOOK_TOKEN = "fb-t\u00f6ken";
    static final String GOOGLE_CODE = "g-c\u00f8de";
    static final String YAPPA_CODE = "y-code";

    final List<String> messages = new ArrayList<>();
    final List<Map<String, Object>> shareParams = new ArrayList<>();
    enum YappaAnswer { CODE, NULL_CODE, ERROR }

    volatile YappaAnswer yappaAnswer = YappaAnswer.CODE;
    private Thread lastThread;

    void install() {
        AndroidNativeBridge.setFacebookProvider(this);
        AndroidNativeBridge.setGooglePlusProvider(this);
        UYappaBinding.setProvider(this);
        AndroidNativeBridge.setTrace(text -> {
            synchronized (messages) {
                messages.add(text);
            }
        });
    }

    /** Waits for the provider thread started last, if any. */
    void joinLastThread() throws InterruptedException {
        if (lastThread != null) lastThread.join();
        lastThread = null;
    }

    private void fromAnotherThread(Runnable answer) {
        lastThread = new Thread(answer, "sdk-callback");
        lastThread.start();
    }

    private static Map<String, Object> map(Object... keysAndValues) {
        Map<String, Object> result = new LinkedHashMap<>();
        for (int i = 0; i < keysAndValues.length; i += 2) result.put((String) keysAndValues[i], keysAndValues[i + 1]);
        return result;
    }

    @Override
    public void login(Map<String, Object> params, Reply reply) {
        boolean asked = "publish_actions".equals(params.get("permissions"));
        reply.send(map("success", asked, "access_token", FACEBOOK_TOKEN));
    }

    @Override
    public void authenticate(Map<String, Object> params, Reply reply) {
        fromAnotherThread(() -> reply.send(map("errorCode", 0L, "oauthCode", GOOGLE_CODE)));
    }

    @Override
    public void share(Map<String, Object> params, Reply reply) {
        shareParams.add(params);
        reply.send(map("errorCode", 0L, "message", "shared"));
    }

    @Override
    public void authenticate(Outcome outcome) {
        switch (yappaAnswer) {
            case CODE: fromAnotherThread(() -> outcome.complete("account-1", YAPPA_CODE)); break;
            case NULL_CODE: fromAnotherThread(() -> outcome.complete(null, null)); break;
            case ERROR: fromAnotherThread(() -> outcome.error(7, "refus\u00e9")); break;
        }
    }

    private static void unused(Reply reply) {
        reply.send(map("success", false));
    }

    @Override public void logout(Map<String, Object> params, Reply reply) { unused(reply); }
    @Override public void shareLink(Map<String, Object> params, Reply reply) { unused(reply); }
    @Override public void showPostFeedDialog(Map<String, Object> params, Reply reply) { unused(reply); }
    @Override public void uploadPhoto(Map<String, Object> params, Reply reply) { unused(reply); }
    @Override public void getImgDirToCapture(Map<String, Object> params, Reply reply) { unused(reply); }
    @Override public void getFriendList(Map<String, Object> params, Reply reply) { unused(reply); }
    @Override public void getUserInfo(Map<String, Object> params, Reply reply) { unused(reply); }
    @Override public void inviteFriend(Map<String, Object> params, Reply reply) { unused(reply); }
}
