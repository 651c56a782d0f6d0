// Sees each message text native code sends to the bridge (diagnostics). An
// interface of the bridge's own, so the Java half needs nothing newer than the
// phone's lowest supported API level (java.util.function came at API 24).
package com.orvo.kt.game.skyrift;

public interface MessageTrace {
    void seen(String json);
}
