// The game's one Activity, on SDL's Android activity (SDL 2.26.5's
// org.libsdl.app.SDLActivity, from the SDL source release's android-project):
// SDL loads the libraries named here, runs the game's main on its own thread
// and sends touches and the application's lifecycle to it as SDL events.
//
// This class adds what the game's Java half needs from the Activity: it
// attaches itself to the ProviderDispatcher as the UI thread for SDK calls
// (and detaches when it is destroyed, so calls made while the system
// re-creates it wait for the next instance), and forwards Activity results
// to the providers. The SDK-backed providers are installed once per process,
// wrapped so that every call runs on the UI thread; one that needs the
// Activity (to open an SDK's screen) asks current() inside its call, and
// keeps no reference to it: the instance may be re-created at any time.
package com.orvo.kt.game.skyrift;

import android.content.Intent;
import android.os.Bundle;

import org.libsdl.app.SDLActivity;

public class SkyriftActivity extends SDLActivity {
    private static boolean providersInstalled;
    private static SkyriftActivity current;

    private final ProviderDispatcher.UiThread uiThread = this::runOnUiThread;

    /** The shared libraries, in load order; the last one holds the game's main. */
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_ttf", "SDL2_mixer", "skyrift"};
    }

    /** The Activity on screen; null between instances. For providers, on the UI thread. */
    public static SkyriftActivity current() {
        return current;
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        current = this;
        installProvidersOnce();
        ProviderDispatcher.get().attach(uiThread);
    }

    @Override
    protected void onDestroy() {
        ProviderDispatcher.get().detach(uiThread);
        if (current == this) current = null;
        super.onDestroy();
    }

    @Override
    protected void onActivityResult(int requestCode, int resultCode, Intent data) {
        super.onActivityResult(requestCode, resultCode, data);
        ProviderDispatcher.get().forwardActivityResult(requestCode, resultCode, data);
    }

    // The providers outlive Activity instances: the process keeps them.
    private static synchronized void installProvidersOnce() {
        if (providersInstalled) return;
        providersInstalled = true;
        ProviderDispatcher dispatcher = ProviderDispatcher.get();
        SocialProviders sdk = SocialProviders.create();
        if (sdk.facebook != null) {
            AndroidNativeBridge.setFacebookProvider(UiThreadProviders.facebook(sdk.facebook, dispatcher));
        }
        if (sdk.googlePlus != null) {
            AndroidNativeBridge.setGooglePlusProvider(UiThreadProviders.googlePlus(sdk.googlePlus, dispatcher));
        }
        if (sdk.yappa != null) {
            UYappaBinding.setProvider(UiThreadProviders.yappa(sdk.yappa, dispatcher));
        }
    }
}
