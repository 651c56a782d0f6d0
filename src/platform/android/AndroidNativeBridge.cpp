// The JNI side of the message bridge: sendMessageWithParams calls the Java
// half's static ReceiveCppMessage, and CPPNativeCallHandler is the native
// method the Java half answers through. JNI_OnLoad hands the VM to the
// engine and keeps the application's class loader for threads the VM did
// not start (plain FindClass from those sees only the system classes).
#include <jni.h>

#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"
#include "online/NDKHelper.h"

namespace {

constexpr const char* BRIDGE_CLASS = "com/orvo/kt/game/skyrift/AndroidNativeBridge";
constexpr const char* RECEIVE_METHOD = "ReceiveCppMessage";
constexpr const char* RECEIVE_SIGNATURE = "(Ljava/lang/String;)V";

} // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    e2d::JniHelper::setJavaVM(vm);
    JNIEnv* env = e2d::JniHelper::getEnv();
    if (!env) return JNI_VERSION_1_6;
    // During JNI_OnLoad FindClass uses the loader that loaded this library.
    jclass bridge = e2d::JniHelper::findClass(env, BRIDGE_CLASS);
    if (bridge) {
        e2d::JniHelper::setClassLoaderFrom(env, bridge);
        env->DeleteLocalRef(bridge);
    }
    return JNI_VERSION_1_6;
}

void sendMessageWithParams(const std::string& methodName, e2d::Value methodParams) {
    if (methodName.empty()) return;
    const std::string text = kt_game_skyrift::NDKHelper::buildMessage(methodName, methodParams);
    e2d::JniMethodInfo info;
    if (!e2d::JniHelper::getStaticMethodInfo(info, BRIDGE_CLASS, RECEIVE_METHOD, RECEIVE_SIGNATURE)) {
        e2d::logTagged("bridge", "no Java half to send %s to", methodName.c_str());
        return;
    }
    jstring argument = e2d::JniHelper::newStringUTF(info.env, text);
    info.env->CallStaticVoidMethod(info.classID, info.methodID, argument);
    e2d::JniHelper::clearException(info.env);
    info.env->DeleteLocalRef(argument);
    info.env->DeleteLocalRef(info.classID);
}

JNIEXPORT void JNICALL Java_com_orvo_kt_game_skyrift_AndroidNativeBridge_CPPNativeCallHandler(JNIEnv* env,
                                                                                              jobject,
                                                                                              jstring json) {
    if (!json) return;
    const std::string text = e2d::JniHelper::jstring2string(env, json);
    kt_game_skyrift::NDKHelper::receiveMessage(text.data(), text.size());
}

} // extern "C"
