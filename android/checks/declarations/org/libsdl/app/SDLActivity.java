// Compile-only declaration of the SDLActivity members the game's Activity
// overrides, with their signatures in SDL 2.26.5, so the check here can
// compile it; the real class comes with SDL's source release.
package org.libsdl.app;

import android.app.Activity;
import android.os.Bundle;

public class SDLActivity extends Activity {
    protected String[] getLibraries() {
        return new String[0];
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {}

    @Override
    protected void onDestroy() {}
}
