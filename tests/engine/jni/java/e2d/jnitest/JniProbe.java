// Drives the native JniHelper from a real JVM: Java calls into the probe
// library, and the library calls the static receive() below back, from the
// calling thread and from a native thread the VM has never seen.
package e2d.jnitest;

import java.util.ArrayList;
import java.util.List;

public final class JniProbe {
    private static final List<String> received = new ArrayList<>();
    private static int failures = 0;

    // Called back from native code.
    public static synchronized void receive(String text) {
        received.add(text);
    }

    // Converts `text` natively, checks it against the UTF-8 the native side
    // expects, and sends it back through receive() with " back" appended.
    private static native boolean echo(String text, byte[] expectedUtf8);
    // A native thread attaches itself, finds this class and calls receive().
    private static native boolean callFromNativeThread(String text);
    // Look-ups of a missing class, a missing method and a wrong signature
    // fail cleanly, leaving no exception behind.
    private static native boolean missingLookupsFail();
    // A null Java string converts to the empty native text.
    private static native boolean nullStringIsEmpty();

    private static void check(boolean ok, String what) {
        if (!ok) {
            failures++;
            System.err.println("FAILED: " + what);
        } else {
            System.out.println("ok: " + what);
        }
    }

    private static String last() {
        synchronized (JniProbe.class) {
            return received.isEmpty() ? null : received.get(received.size() - 1);
        }
    }

    public static void main(String[] args) throws Exception {
        System.loadLibrary("e2d_jni_probe");
        String[] samples = {"", "plain ascii", "caf\u00e9 \u4e2d\u6587", "rocket \uD83D\uDE80 past the basic plane"};
        for (String sample : samples) {
            boolean matched = echo(sample, sample.getBytes("UTF-8"));
            check(matched, "native text equals UTF-8 of \"" + sample + "\"");
            check((sample + " back").equals(last()), "callback carried \"" + sample + " back\"");
        }
        check(callFromNativeThread("from a native thread \u00e9"), "native thread found the method");
        check("from a native thread \u00e9".equals(last()), "native thread's call arrived");
        check(missingLookupsFail(), "missing class, method and signature are reported as not found");
        check(nullStringIsEmpty(), "null string converts to empty text");
        System.exit(failures == 0 ? 0 : 1);
    }
}
