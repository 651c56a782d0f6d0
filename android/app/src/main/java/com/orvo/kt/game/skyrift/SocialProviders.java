// Where each platform's SDK is plugged in: create() returns the SDK-backed
// implementations of the bridge's provider interfaces. None ships here, so
// every provider is null and the bridge logs each request it cannot pass on (see
// android/README.md for what each provider must do). A developer adding an
// SDK writes its provider class and returns it from create().
package com.orvo.kt.game.skyrift;

public final class SocialProviders {
    public final FacebookProvider facebook;
    public final GooglePlusProvider googlePlus;
    public final YappaProvider yappa;

    private SocialProviders(FacebookProvider facebook, GooglePlusProvider googlePlus, YappaProvider yappa) {
        this.facebook = facebook;
        this.googlePlus = googlePlus;
        this.yappa = yappa;
    }

    public static SocialProviders create() {
        return new SocialProviders(null, null, null);
    }
}
