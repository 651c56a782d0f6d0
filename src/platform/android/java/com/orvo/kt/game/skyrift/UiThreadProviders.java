// The bridge's providers with every call moved to the UI thread through the
// ProviderDispatcher, and every answer sent at most once (OnceReply). The
// Activity installs these around the SDK-backed providers.
package com.orvo.kt.game.skyrift;

import java.util.Map;

public final class UiThreadProviders {
    private UiThreadProviders() {}

    public static FacebookProvider facebook(final FacebookProvider sdk, final ProviderDispatcher dispatcher) {
        return new FacebookProvider() {
            @Override
            public void login(final Map<String, Object> params, final Reply reply) {
                dispatcher.run(() -> sdk.login(params, new OnceReply(reply)));
            }

            @Override
            public void logout(final Map<String, Object> params, final Reply reply) {
                dispatcher.run(() -> sdk.logout(params, new OnceReply(reply)));
            }

            @Override
            public void shareLink(final Map<String, Object> params, final Reply reply) {
                dispatcher.run(() -> sdk.shareLink(params, new OnceReply(reply)));
            }

            @Override
            public void showPostFeedDialog(final Map<String, Object> params, final Reply reply) {
                dispatcher.run(() -> sdk.showPostFeedDialog(params, new OnceReply(reply)));
            }

            @Override
            public void uploadPhoto(final Map<String, Object> params, final Reply reply) {
                dispatcher.run(() -> sdk.uploadPhoto(params, new OnceReply(reply)));
            }

            @Override
            public void getImgDirToCapture(final Map<String, Object> params, final Reply reply) {
                dispatcher.run(() -> sdk.getImgDirToCapture(params, new OnceReply(reply)));
            }

            @Override
            public void getFriendList(final Map<String, Object> params, final Reply reply) {
                dispatcher.run(() -> sdk.getFriendList(params, new OnceReply(reply)));
            }

            @Override
            public void getUserInfo(final Map<String, Object> params, final Reply reply) {
                dispatcher.run(() -> sdk.getUserInfo(params, new OnceReply(reply)));
            }

            @Override
            public void inviteFriend(final Map<String, Object> params, final Reply reply) {
                dispatcher.run(() -> sdk.inviteFriend(params, new OnceReply(reply)));
            }
        };
    }

    public static GooglePlusProvider googlePlus(final GooglePlusProvider sdk, final ProviderDispatcher dispatcher) {
        return new GooglePlusProvider() {
            @Override
            public void authenticate(final Map<String, Object> params, final Reply reply) {
                dispatcher.run(() -> sdk.authenticate(params, new OnceReply(reply)));
            }

            @Override
            public void share(final Map<String, Object> params, final Reply reply) {
                dispatcher.run(() -> sdk.share(params, new OnceReply(reply)));
            }
        };
    }

    public static YappaProvider yappa(final YappaProvider sdk, final ProviderDispatcher dispatcher) {
        return outcome -> dispatcher.run(() -> sdk.authenticate(new OnceOutcome(outcome)));
    }

    /** Exactly one of the two outcomes reaches native code. */
    private static final class OnceOutcome implements YappaProvider.Outcome {
        private final YappaProvider.Outcome target;
        private boolean done;

        OnceOutcome(YappaProvider.Outcome target) {
            this.target = target;
        }

        @Override
        public void complete(String accountId, String code) {
            if (first()) target.complete(accountId, code);
        }

        @Override
        public void error(int errorCode, String message) {
            if (first()) target.error(errorCode, message);
        }

        private synchronized boolean first() {
            if (done) return false;
            done = true;
            return true;
        }
    }
}
