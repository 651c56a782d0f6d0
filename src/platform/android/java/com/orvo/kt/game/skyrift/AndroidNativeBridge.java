// The Java half of the message bridge. Native code calls ReceiveCppMessage
// with {"calling_method_name": operation, "calling_method_params": {...}};
// the operation runs on the provider of its SDK, whose answer goes back
// through CPPNativeCallHandler as a message naming the native selector the
// request asked for ("to_be_called" for Facebook, "callback" for Google+).
// A message that cannot be read, or names no known operation, is logged
// and answered with nothing; a request for a platform whose provider is not
// installed is answered as failed.
package com.orvo.kt.game.skyrift;

import java.util.Collections;
import java.util.LinkedHashMap;
import java.util.Map;

public final class AndroidNativeBridge {
    private static volatile FacebookProvider facebook;
    private static volatile GooglePlusProvider googlePlus;
    private static volatile MessageTrace trace;

    private AndroidNativeBridge() {}

    public static void setFacebookProvider(FacebookProvider provider) {
        facebook = provider;
    }

    public static void setGooglePlusProvider(GooglePlusProvider provider) {
        googlePlus = provider;
    }

    /** Sees every message text native code sends, before it is read (diagnostics). */
    public static void setTrace(MessageTrace messageTrace) {
        trace = messageTrace;
    }

    private static native void CPPNativeCallHandler(String json);

    /** Sends one answer to the native selector `selector`. */
    public static void answer(String selector, Map<String, Object> result) {
        Map<String, Object> message = new LinkedHashMap<>();
        message.put("calling_method_name", selector);
        message.put("calling_method_params", result);
        CPPNativeCallHandler(BridgeJson.write(message));
    }

    public static void ReceiveCppMessage(String json) {
        MessageTrace messageTrace = trace;
        if (messageTrace != null) messageTrace.seen(json);
        Map<String, Object> message;
        try {
            Object parsed = BridgeJson.parse(json);
            if (!(parsed instanceof Map)) throw new IllegalArgumentException("not an object");
            message = castMap(parsed);
        } catch (IllegalArgumentException e) {
            System.err.println("AndroidNativeBridge: unreadable message (" + e.getMessage() + ")");
            return;
        }
        Object name = message.get("calling_method_name");
        Object params = message.get("calling_method_params");
        dispatch(String.valueOf(name), params instanceof Map ? castMap(params) : Collections.emptyMap());
    }

    @SuppressWarnings("unchecked")
    private static Map<String, Object> castMap(Object value) {
        return (Map<String, Object>) value;
    }

    private static Reply replyTo(Map<String, Object> params, String key) {
        Object selector = params.get(key);
        if (!(selector instanceof String)) {
            return result -> System.err.println("AndroidNativeBridge: the request named no answer selector");
        }
        return result -> answer((String) selector, result);
    }

    private static void dispatch(String name, Map<String, Object> params) {
        FacebookProvider fb = facebook;
        GooglePlusProvider gplus = googlePlus;
        boolean isFacebook = name.startsWith("FB_");
        if (isFacebook && fb == null || !isFacebook && gplus == null) {
            answerWithoutProvider(name, params, isFacebook);
            return;
        }
        Reply fbReply = replyTo(params, "to_be_called");
        switch (name) {
            case "FB_login": fb.login(params, fbReply); break;
            case "FB_logout": fb.logout(params, fbReply); break;
            case "FB_shareLink": fb.shareLink(params, fbReply); break;
            case "FB_showPostFeedDialog": fb.showPostFeedDialog(params, fbReply); break;
            case "FB_uploadPhoto": fb.uploadPhoto(params, fbReply); break;
            case "FB_getImgDirToCapture": fb.getImgDirToCapture(params, fbReply); break;
            case "FB_getFriendList": fb.getFriendList(params, fbReply); break;
            case "FB_getUserInfo": fb.getUserInfo(params, fbReply); break;
            case "FB_inviteFriend": fb.inviteFriend(params, fbReply); break;
            case "doAuthenticateGplus": gplus.authenticate(params, replyTo(params, "callback")); break;
            case "shareLinkGooglePlus": gplus.share(params, replyTo(params, "callback")); break;
            default: System.err.println("AndroidNativeBridge: no operation " + name);
        }
    }

    // An app built without a platform's SDK answers its requests as failed, so
    // the game's waiting screen (a login's loading popup) is let go at once.
    private static void answerWithoutProvider(String name, Map<String, Object> params, boolean isFacebook) {
        System.err.println("AndroidNativeBridge: no provider for " + name);
        Map<String, Object> failed = new LinkedHashMap<>();
        if (isFacebook) {
            failed.put("success", Boolean.FALSE);
        } else {
            failed.put("errorCode", Long.valueOf(-1));
            failed.put("message", "no provider for " + name);
        }
        replyTo(params, isFacebook ? "to_be_called" : "callback").send(failed);
    }
}
