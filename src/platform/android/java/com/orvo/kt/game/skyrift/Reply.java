// How a provider hands its answer back: once, from any thread.
package com.orvo.kt.game.skyrift;

import java.util.Map;

public interface Reply {
    void send(Map<String, Object> result);
}
