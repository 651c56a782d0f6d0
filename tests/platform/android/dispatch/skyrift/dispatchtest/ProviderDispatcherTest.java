// The Java half's UI-thread dispatch, in a plain JVM: provider calls made on
// the game's thread run on the Activity's UI thread (a one-thread executor
// here, as the main looper is on a phone), calls made while the Activity is
// being re-created wait for the new one, Activity results reach the provider
// that waits for them through whichever instance is current, and an SDK that
// answers twice reaches native code once.
package skyrift.dispatchtest;

import com.orvo.kt.game.skyrift.FacebookProvider;
import com.orvo.kt.game.skyrift.OnceReply;
import com.orvo.kt.game.skyrift.PendingReplies;
import com.orvo.kt.game.skyrift.ProviderDispatcher;
import com.orvo.kt.game.skyrift.Reply;
import com.orvo.kt.game.skyrift.UiThreadProviders;
import com.orvo.kt.game.skyrift.YappaProvider;

import java.util.ArrayList;
import java.util.Collections;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.TimeUnit;

public final class ProviderDispatcherTest {
    private static final int LOGIN_REQUEST = 64206;
    private static int failures = 0;

    private static void check(boolean ok, String what) {
        if (ok) {
            System.out.println("ok: " + what);
        } else {
            failures++;
            System.err.println("FAILED: " + what);
        }
    }

    /** An Activity's UI thread: one named thread, drained on demand. */
    private static final class FakeActivity implements ProviderDispatcher.UiThread {
        final String name;
        private final ExecutorService looper;

        FakeActivity(final String name) {
            this.name = name;
            looper = Executors.newSingleThreadExecutor(task -> new Thread(task, name));
        }

        @Override
        public void post(Runnable task) {
            looper.execute(task);
        }

        void drain() throws InterruptedException {
            looper.submit(() -> {});
            looper.shutdown();
            looper.awaitTermination(5, TimeUnit.SECONDS);
        }
    }

    /** Stands in for the Facebook SDK: records where each call ran; login waits for an Activity result. */
    private static final class FacebookStandIn implements FacebookProvider, ProviderDispatcher.ResultListener {
        final List<String> calls = Collections.synchronizedList(new ArrayList<String>());
        final PendingReplies pending;

        FacebookStandIn(PendingReplies pending) {
            this.pending = pending;
        }

        private void record(String operation) {
            calls.add(operation + "@" + Thread.currentThread().getName());
        }

        @Override
        public void login(Map<String, Object> params, Reply reply) {
            record("login");
            pending.keep(LOGIN_REQUEST, reply, result(false, ""));
        }

        @Override
        public boolean onActivityResult(int requestCode, int resultCode, Object data) {
            Reply reply = requestCode == LOGIN_REQUEST ? pending.take(requestCode) : null;
            if (reply == null) return false;
            reply.send(result(resultCode == -1, String.valueOf(data)));
            return true;
        }

        @Override
        public void logout(Map<String, Object> params, Reply reply) {
            record("logout");
            reply.send(result(true, ""));
            reply.send(result(true, "again"));
        }

        @Override
        public void shareLink(Map<String, Object> params, Reply reply) { record("shareLink"); }
        @Override
        public void showPostFeedDialog(Map<String, Object> params, Reply reply) { record("showPostFeedDialog"); }
        @Override
        public void uploadPhoto(Map<String, Object> params, Reply reply) { record("uploadPhoto"); }
        @Override
        public void getImgDirToCapture(Map<String, Object> params, Reply reply) { record("getImgDirToCapture"); }
        @Override
        public void getFriendList(Map<String, Object> params, Reply reply) { record("getFriendList"); }
        @Override
        public void getUserInfo(Map<String, Object> params, Reply reply) { record("getUserInfo"); }
        @Override
        public void inviteFriend(Map<String, Object> params, Reply reply) { record("inviteFriend"); }
    }

    private static Map<String, Object> result(boolean success, String token) {
        Map<String, Object> map = new LinkedHashMap<>();
        map.put("success", success);
        map.put("access_token", token);
        return map;
    }

    private static Reply recordingReply(final List<String> answers) {
        return result -> answers.add(result.get("success") + "|" + result.get("access_token") + "@"
                                     + Thread.currentThread().getName());
    }

    public static void main(String[] args) throws Exception {
        ProviderDispatcher dispatcher = ProviderDispatcher.get();
        FacebookStandIn sdk = new FacebookStandIn(dispatcher.pendingReplies());
        dispatcher.addResultListener(sdk);
        FacebookProvider facebook = UiThreadProviders.facebook(sdk, dispatcher);
        Map<String, Object> none = Collections.emptyMap();
        List<String> answers = Collections.synchronizedList(new ArrayList<String>());

        // A call from the game's thread runs on the UI thread.
        FakeActivity first = new FakeActivity("ui-1");
        dispatcher.attach(first);
        Thread game = new Thread(() -> facebook.inviteFriend(none, recordingReply(answers)), "game");
        game.start();
        game.join();
        first.drain();
        check(sdk.calls.equals(Collections.singletonList("inviteFriend@ui-1")),
              "a call from the game's thread ran on the UI thread: " + sdk.calls);

        // The login opens the SDK's screen; the Activity is re-created before its result comes.
        sdk.calls.clear();
        FakeActivity second = new FakeActivity("ui-2");
        dispatcher.attach(second);
        facebook.login(none, recordingReply(answers));
        dispatcher.detach(second);
        second.drain();
        check(sdk.calls.equals(Collections.singletonList("login@ui-2")), "the login ran: " + sdk.calls);
        check(dispatcher.pendingReplies().size() == 1, "its answer is pending");

        // Calls while no Activity is attached wait, in order, for the next one.
        facebook.shareLink(none, recordingReply(answers));
        facebook.uploadPhoto(none, recordingReply(answers));
        check(sdk.calls.size() == 1, "nothing runs while no Activity is attached: " + sdk.calls);
        FakeActivity third = new FakeActivity("ui-3");
        dispatcher.attach(third);
        // The old instance's late onDestroy changes nothing.
        dispatcher.detach(first);
        facebook.getUserInfo(none, recordingReply(answers));
        third.drain();
        check(sdk.calls.equals(java.util.Arrays.asList("login@ui-2", "shareLink@ui-3", "uploadPhoto@ui-3",
                                                       "getUserInfo@ui-3")),
              "waiting calls ran on the new Activity in order: " + sdk.calls);

        // The result reaches the new instance and answers the pending login once.
        check(dispatcher.forwardActivityResult(LOGIN_REQUEST, -1, "token-7"), "the result was taken");
        check(answers.equals(Collections.singletonList("true|token-7@main")),
              "the login answered once with the result: " + answers);
        check(!dispatcher.forwardActivityResult(LOGIN_REQUEST, -1, "token-8"), "a second result finds no reply");
        check(!dispatcher.forwardActivityResult(12, 0, null), "a result no provider waits for is not taken");
        check(dispatcher.pendingReplies().size() == 0, "nothing stays pending");

        // A second login before the first is answered: the first is answered as cancelled.
        answers.clear();
        FakeActivity fourth = new FakeActivity("ui-4");
        dispatcher.attach(fourth);
        facebook.login(none, recordingReply(answers));
        facebook.login(none, recordingReply(answers));
        fourth.drain();
        check(answers.equals(Collections.singletonList("false|@ui-4")), "the older login was cancelled: " + answers);
        dispatcher.forwardActivityResult(LOGIN_REQUEST, -1, "token-9");
        check(answers.size() == 2 && answers.get(1).equals("true|token-9@main"), "the newer one got the result: " + answers);

        // An SDK that answers twice reaches native code once.
        answers.clear();
        FakeActivity fifth = new FakeActivity("ui-5");
        dispatcher.attach(fifth);
        facebook.logout(none, recordingReply(answers));
        fifth.drain();
        check(answers.equals(Collections.singletonList("true|@ui-5")), "one answer of two: " + answers);
        List<String> direct = new ArrayList<>();
        Reply once = new OnceReply(recordingReply(direct));
        once.send(result(true, "a"));
        once.send(result(false, "b"));
        check(direct.size() == 1 && direct.get(0).startsWith("true|a"), "OnceReply passes the first answer only");

        // The Yappa login: one outcome, on the UI thread.
        final List<String> outcomes = Collections.synchronizedList(new ArrayList<String>());
        YappaProvider yappaSdk = outcome -> {
            outcome.complete("account", "code-" + Thread.currentThread().getName());
            outcome.error(5, "late error");
        };
        FakeActivity sixth = new FakeActivity("ui-6");
        dispatcher.attach(sixth);
        UiThreadProviders.yappa(yappaSdk, dispatcher).authenticate(new YappaProvider.Outcome() {
            @Override
            public void complete(String accountId, String code) { outcomes.add("complete " + code); }

            @Override
            public void error(int errorCode, String message) { outcomes.add("error " + errorCode); }
        });
        sixth.drain();
        check(outcomes.equals(Collections.singletonList("complete code-ui-6")), "one Yappa outcome: " + outcomes);

        if (failures > 0) {
            System.err.println(failures + " FAILED");
            System.exit(1);
        }
        System.out.println("all passed");
    }
}
