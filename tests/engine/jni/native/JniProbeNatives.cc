// Native half of e2d.jnitest.JniProbe: exercises JniHelper from inside a
// running JVM. (Named .cc so the engine test executable's *.cpp glob leaves
// it to the probe library.)
#include <jni.h>

#include <string>
#include <thread>

#include "engine/jni/JniHelper.h"

using e2d::JniHelper;
using e2d::JniMethodInfo;

namespace {

constexpr const char* PROBE_CLASS = "e2d/jnitest/JniProbe";

bool callReceive(const std::string& text) {
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, PROBE_CLASS, "receive", "(Ljava/lang/String;)V")) {
        return false;
    }
    jstring argument = JniHelper::newStringUTF(info.env, text);
    info.env->CallStaticVoidMethod(info.classID, info.methodID, argument);
    bool threw = JniHelper::clearException(info.env);
    info.env->DeleteLocalRef(argument);
    info.env->DeleteLocalRef(info.classID);
    return !threw;
}

std::string bytesOf(JNIEnv* env, jbyteArray array) {
    jsize length = env->GetArrayLength(array);
    std::string bytes(static_cast<size_t>(length), '\0');
    env->GetByteArrayRegion(array, 0, length, reinterpret_cast<jbyte*>(bytes.data()));
    return bytes;
}

} // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    JniHelper::setJavaVM(vm);
    return JNI_VERSION_1_6;
}

JNIEXPORT jboolean JNICALL Java_e2d_jnitest_JniProbe_echo(JNIEnv* env, jclass probe, jstring text,
                                                          jbyteArray expectedUtf8) {
    // Native methods run with the application's loader; keep it for threads
    // the VM did not start.
    JniHelper::setClassLoaderFrom(env, probe);
    std::string native = JniHelper::jstring2string(env, text);
    bool matches = native == bytesOf(env, expectedUtf8);
    bool sent = callReceive(native + " back");
    return matches && sent ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_e2d_jnitest_JniProbe_callFromNativeThread(JNIEnv* env, jclass, jstring text) {
    std::string native = JniHelper::jstring2string(env, text);
    bool ok = false;
    std::thread worker([&] { ok = JniHelper::getEnv() != nullptr && callReceive(native); });
    worker.join();
    return ok ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_e2d_jnitest_JniProbe_missingLookupsFail(JNIEnv* env, jclass) {
    JniMethodInfo info;
    bool noClass = !JniHelper::getStaticMethodInfo(info, "e2d/jnitest/NoSuchClass", "receive",
                                                   "(Ljava/lang/String;)V");
    bool noMethod = !JniHelper::getStaticMethodInfo(info, PROBE_CLASS, "noSuchMethod", "()V");
    bool wrongSignature = !JniHelper::getStaticMethodInfo(info, PROBE_CLASS, "receive", "(I)V");
    bool cleared = info.env == nullptr && info.classID == nullptr && info.methodID == nullptr;
    bool noPending = !env->ExceptionCheck();
    return noClass && noMethod && wrongSignature && cleared && noPending ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_e2d_jnitest_JniProbe_nullStringIsEmpty(JNIEnv* env, jclass) {
    return JniHelper::jstring2string(env, nullptr).empty() ? JNI_TRUE : JNI_FALSE;
}

} // extern "C"
