// The answers providers still owe, by the request code of the SDK screen they
// started: a provider that opens a sign-in screen keeps its Reply here, and
// the result that comes back (through ProviderDispatcher, possibly to a
// re-created Activity) finds it again. Each Reply is taken once.
package com.orvo.kt.game.skyrift;

import java.util.HashMap;
import java.util.Map;

public final class PendingReplies {
    private final Map<Integer, Reply> replies = new HashMap<>();

    /** Keeps `reply` under `requestCode`; an older reply under the code is answered as cancelled. */
    public void keep(int requestCode, Reply reply, Map<String, Object> cancelled) {
        Reply older;
        synchronized (replies) {
            older = replies.put(requestCode, reply);
        }
        if (older != null) older.send(cancelled);
    }

    /** The reply kept under `requestCode`, removed; null when there is none. */
    public Reply take(int requestCode) {
        synchronized (replies) {
            return replies.remove(requestCode);
        }
    }

    public int size() {
        synchronized (replies) {
            return replies.size();
        }
    }
}
