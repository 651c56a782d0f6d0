// Runs every social SDK call on the phone's UI thread and hands Activity
// results to the providers, whichever Activity instance is current.
//
// Native code reaches the bridge on the game's own thread, and the SDKs
// (Facebook, Google sign-in, Yappa) must be called on the UI thread; the
// bridge's providers are wrapped (UiThreadProviders) so each call is posted
// here. The dispatcher lives for the process, not for an Activity: the
// Activity attaches itself in onCreate and detaches in onDestroy, so when the
// system re-creates it (a rotation, a language change, coming back after the
// process was kept), calls made in between wait and run once the next one is
// attached, and the answers the providers still owe (held in PendingReplies)
// are not lost with the old instance.
package com.orvo.kt.game.skyrift;

import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.List;

public final class ProviderDispatcher {
    /** The UI thread of the current Activity (its runOnUiThread). */
    public interface UiThread {
        void post(Runnable task);
    }

    /**
     * An Activity result as the Activity received it; `data` is its Intent
     * (or null). True when the listener took it.
     */
    public interface ResultListener {
        boolean onActivityResult(int requestCode, int resultCode, Object data);
    }

    private static final ProviderDispatcher INSTANCE = new ProviderDispatcher();

    private final Object lock = new Object();
    private UiThread uiThread;
    private final ArrayDeque<Runnable> waiting = new ArrayDeque<>();
    private final List<ResultListener> listeners = new ArrayList<>();
    private final PendingReplies pending = new PendingReplies();

    ProviderDispatcher() {}

    public static ProviderDispatcher get() {
        return INSTANCE;
    }

    /** The replies providers owe across Activity re-creation. */
    public PendingReplies pendingReplies() {
        return pending;
    }

    /** Makes `ui` the thread calls run on, and runs the calls that waited for one. */
    public void attach(UiThread ui) {
        List<Runnable> due = new ArrayList<>();
        synchronized (lock) {
            uiThread = ui;
            while (!waiting.isEmpty()) due.add(waiting.poll());
        }
        for (Runnable call : due) ui.post(call);
    }

    /** Only the Activity that is attached detaches: an old instance's late onDestroy changes nothing. */
    public void detach(UiThread ui) {
        synchronized (lock) {
            if (uiThread == ui) uiThread = null;
        }
    }

    /** Posts `call` to the UI thread, or keeps it until an Activity is attached. */
    public void run(Runnable call) {
        UiThread ui;
        synchronized (lock) {
            ui = uiThread;
            if (ui == null) {
                waiting.add(call);
                return;
            }
        }
        ui.post(call);
    }

    public void addResultListener(ResultListener listener) {
        synchronized (lock) {
            if (!listeners.contains(listener)) listeners.add(listener);
        }
    }

    public void removeResultListener(ResultListener listener) {
        synchronized (lock) {
            listeners.remove(listener);
        }
    }

    /** Called from the Activity's onActivityResult; true when a provider took the result. */
    public boolean forwardActivityResult(int requestCode, int resultCode, Object data) {
        List<ResultListener> current;
        synchronized (lock) {
            current = new ArrayList<>(listeners);
        }
        for (ResultListener listener : current) {
            if (listener.onActivityResult(requestCode, resultCode, data)) return true;
        }
        return false;
    }
}
