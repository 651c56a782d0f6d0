// Drives the game's native library from a real JVM with the Java half of the
// bridge: native code sends through ReceiveCppMessage, the stand-in SDKs
// answer through CPPNativeCallHandler or the Yappa binding's natives, and the
// answer must run on the main thread (this one), through the screen node's
// actions, only once frames advance.
package skyrift.bridgetest;

import com.orvo.kt.game.skyrift.AndroidNativeBridge;

public final class BridgeJvmTest {
    private static int failures = 0;

    private static native void boot();
    private static native void advance(int frames);
    private static native void shutdown();
    private static native void startFacebookLogin();
    private static native void startGplusLogin();
    private static native void startGplusShare();
    private static native void startYappaLogin();
    private static native String takeResults();

    private static void check(boolean ok, String what) {
        if (ok) {
            System.out.println("ok: " + what);
        } else {
            failures++;
            System.err.println("FAILED: " + what);
        }
    }

    private static void expectAnswer(String expected, String what) {
        check(takeResults().isEmpty(), what + ": nothing ran before the frames advanced");
        advance(3);
        String got = takeResults();
        check(got.equals(expected + "\n"), what + ": expected \"" + expected + "\", got \"" + got.trim() + "\"");
    }

    private static boolean isAscii(String text) {
        return text.chars().allMatch(c -> c >= 0x20 && c < 0x7f);
    }

    public static void main(String[] args) throws Exception {
        // The test's natives bring the game's library (skyrift_android) with them.
        System.loadLibrary("skyrift_bridge_jvm");
        SdkStandIns sdk = new SdkStandIns();
        sdk.install();
        boot();

        startFacebookLogin();
        expectAnswer("facebook|main|screen|success|" + SdkStandIns.FACEBOOK_TOKEN, "Facebook login");
        String login = sdk.messages.get(0);
        check(login.contains("\"calling_method_name\":\"FB_login\"") && login.contains("\"to_be_called\":\"onCallbackLogin\""),
              "the Facebook login message names its operation and answer: " + login);

        startGplusLogin();
        sdk.joinLastThread();
        expectAnswer("google|main|0|" + SdkStandIns.GOOGLE_CODE + "|", "Google+ login answered from another thread");

        startYappaLogin();
        sdk.joinLastThread();
        expectAnswer("yappa|main|0|" + SdkStandIns.YAPPA_CODE + "|", "Yappa success from another thread");

        sdk.yappaAnswer = SdkStandIns.YappaAnswer.NULL_CODE;
        startYappaLogin();
        sdk.joinLastThread();
        expectAnswer("yappa|main|0||", "Yappa success with a null code");

        sdk.yappaAnswer = SdkStandIns.YappaAnswer.ERROR;
        startYappaLogin();
        sdk.joinLastThread();
        expectAnswer("yappa|main|7||refus\u00e9", "Yappa error from another thread");

        startGplusShare();
        expectAnswer("share|main|0|shared", "Google+ share");
        String share = sdk.messages.get(sdk.messages.size() - 1);
        String caption = "C\u00f9ng tham gia v\u00e0o game \u0111\u1ec3 c\u00f3 nh\u01b0ng tr\u1ea3i nghi\u1ec7m th\u00fa v\u1ecb !";
        check(isAscii(share), "the share message is plain ASCII: " + share);
        check(share.toLowerCase().contains("c\\u00f9ng tham gia"), "non-ASCII text travels as JSON escapes");
        check(caption.equals(sdk.shareParams.get(0).get("caption")), "the caption reads back exactly");

        // An app built without the SDKs answers each login as failed instead of never.
        AndroidNativeBridge.setFacebookProvider(null);
        AndroidNativeBridge.setGooglePlusProvider(null);
        startFacebookLogin();
        expectAnswer("facebook|main|screen|failure|", "Facebook login without a provider");
        startGplusLogin();
        expectAnswer("google|main|-1||", "Google+ login without a provider");

        shutdown();
        System.exit(failures == 0 ? 0 : 1);
    }
}
