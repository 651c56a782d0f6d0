// Compile-only declaration of the Activity members the game's Activity uses,
// with their Android signatures, so the check here can compile it; the real
// class comes with the Android SDK.
package android.app;

import android.content.Intent;
import android.os.Bundle;

public class Activity {
    protected void onCreate(Bundle savedInstanceState) {}

    protected void onDestroy() {}

    protected void onActivityResult(int requestCode, int resultCode, Intent data) {}

    public final void runOnUiThread(Runnable action) {}
}
