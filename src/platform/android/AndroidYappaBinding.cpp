// The JNI side of the Yappa login: the static doAuthenticate of the Java
// binding starts it, and the binding's two native methods carry the answer.
#include <jni.h>

#include "engine/jni/JniHelper.h"
#include "online/YappaLoginManager_Android.h"

namespace kt_game_skyrift {

// Connects the login manager with the Java binding in both directions. The call out looks up a
// static Java method and reports whether it ran without an exception; the answer comes back later
// through the two exported functions, whose names must match the Java package, class and method.
bool yappaDoAuthenticate() {
    e2d::JniMethodInfo info;
    if (!e2d::JniHelper::getStaticMethodInfo(info, "com/orvo/kt/game/skyrift/UYappaBinding", "doAuthenticate",
                                             "()V")) {
        return false;
    }
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    // A pending Java exception must be cleared before ordinary JNI calls can go on; one thrown
    // here also counts as a login that did not start.
    const bool threw = e2d::JniHelper::clearException(info.env);
    info.env->DeleteLocalRef(info.classID);
    return !threw;
}

} // namespace kt_game_skyrift

extern "C" {

JNIEXPORT void JNICALL Java_com_orvo_kt_game_skyrift_UYappaBinding_doOAuthYappaComplete(JNIEnv* env, jclass,
                                                                                        jstring /*accountId*/,
                                                                                        jstring code) {
    // The Java string is turned into a native one here, since the jstring reference is valid only
    // during this call.
    kt_game_skyrift::YappaLoginManager_Android::shared().onOAuthComplete(
        e2d::JniHelper::jstring2string(env, code));
}

JNIEXPORT void JNICALL Java_com_orvo_kt_game_skyrift_UYappaBinding_doOAuthYappaError(JNIEnv* env, jclass,
                                                                                     jint errorCode,
                                                                                     jstring message) {
    kt_game_skyrift::YappaLoginManager_Android::shared().onOAuthError(
        static_cast<int>(errorCode), e2d::JniHelper::jstring2string(env, message));
}

} // extern "C"
