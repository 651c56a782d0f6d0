// The Yappa SDK's login as the binding sees it: exactly one of the two
// outcomes, from any thread.
package com.orvo.kt.game.skyrift;

public interface YappaProvider {
    interface Outcome {
        void complete(String accountId, String code);
        void error(int errorCode, String message);
    }

    void authenticate(Outcome outcome);
}
