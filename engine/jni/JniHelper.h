// JniHelper: the native side's handle on the Java VM.
//
// The VM is handed over once (from JNI_OnLoad, or by the code that created
// it); after that any native thread can get its JNIEnv, attaching itself on
// first use and detaching automatically when it ends. Classes are looked up
// through the application's class loader when one has been registered, so
// threads the VM did not start can still see application classes (plain
// FindClass from such a thread only sees the system classes).
//
// Strings cross the boundary as real UTF-8 on the native side and UTF-16 on
// the Java side; the JVM's "modified UTF-8" is never used, so characters
// outside the basic plane survive the trip.
#pragma once

#include <jni.h>

#include <string>

namespace e2d {

// A static method found by getStaticMethodInfo. `classID` is a local
// reference the caller deletes (env->DeleteLocalRef) when done.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

class JniHelper {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();

    // The calling thread's environment, attaching the thread when needed;
    // nullptr (and a log line) without a VM or when attaching fails.
    static JNIEnv* getEnv();

    // Makes `classLoader` (any object whose class loader knows the
    // application's classes, or a ClassLoader itself) the loader for
    // findClass. Call it from a thread the VM knows, e.g. from JNI_OnLoad
    // or a native method.
    static bool setClassLoaderFrom(JNIEnv* env, jobject objectOrLoader);

    // Local reference to the class with the slash-separated name
    // ("com/example/Foo"), or nullptr with any pending exception cleared.
    static jclass findClass(JNIEnv* env, const char* className);

    // Fills `info` and returns true when the class and its static method
    // with this JNI signature exist; false (with a log line) otherwise.
    [[nodiscard]] static bool getStaticMethodInfo(JniMethodInfo& info, const char* className,
                                                  const char* methodName, const char* signature);

    // A null or unreadable string gives "".
    static std::string jstring2string(JNIEnv* env, jstring text);
    // Local reference to a new Java string, or nullptr when out of memory.
    static jstring newStringUTF(JNIEnv* env, const std::string& text);

    // Clears a pending Java exception, logging its description; true if there was one.
    static bool clearException(JNIEnv* env);
};

} // namespace e2d
