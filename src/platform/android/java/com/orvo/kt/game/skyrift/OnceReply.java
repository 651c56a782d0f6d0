// A Reply that passes on the first answer only: an SDK that reports both a
// cancel and an error for one request must not run the native answer twice.
package com.orvo.kt.game.skyrift;

import java.util.Map;
import java.util.concurrent.atomic.AtomicBoolean;

public final class OnceReply implements Reply {
    private final Reply target;
    private final AtomicBoolean sent = new AtomicBoolean(false);

    public OnceReply(Reply target) {
        this.target = target;
    }

    @Override
    public void send(Map<String, Object> result) {
        if (sent.compareAndSet(false, true)) {
            target.send(result);
        } else {
            System.err.println("OnceReply: a second answer to one request was dropped");
        }
    }
}
