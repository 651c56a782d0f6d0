// The Yappa SDK binding: native code calls doAuthenticate, and the provider's
// outcome goes back through one of the two native methods.
package com.orvo.kt.game.skyrift;

public final class UYappaBinding {
    private static volatile YappaProvider provider;

    private UYappaBinding() {}

    public static void setProvider(YappaProvider yappa) {
        provider = yappa;
    }

    private static native void doOAuthYappaComplete(String accountId, String code);
    private static native void doOAuthYappaError(int errorCode, String message);

    public static void doAuthenticate() {
        YappaProvider yappa = provider;
        if (yappa == null) {
            doOAuthYappaError(-1, "no Yappa provider");
            return;
        }
        yappa.authenticate(new YappaProvider.Outcome() {
            @Override
            public void complete(String accountId, String code) {
                doOAuthYappaComplete(accountId, code);
            }

            @Override
            public void error(int errorCode, String message) {
                doOAuthYappaError(errorCode, message);
            }
        });
    }
}
