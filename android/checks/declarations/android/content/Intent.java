// Compile-only declaration of the one Android type the Activity names, so the
// check here can compile it; the real class comes with the Android SDK.
package android.content;

public class Intent {}
