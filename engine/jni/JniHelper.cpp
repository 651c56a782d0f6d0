// JniHelper: VM and per-thread environments, class and static-method
// look-up, and UTF-8 <-> UTF-16 string conversion.
#include "engine/jni/JniHelper.h"

#include <mutex>

#include "engine/base/Log.h"

namespace e2d {

namespace {

constexpr const char* TAG = "jni";
constexpr char32_t REPLACEMENT = 0xFFFD;

JavaVM* javaVM = nullptr;
// This and loadClassMethod form a pair that is replaced and copied under loaderMutex, so a loader
// is never combined with a missing method. A local reference would end with the native call that
// made it, hence the global one. While it is null, findClass uses plain FindClass.
jobject classLoader = nullptr; // global reference
jmethodID loadClassMethod = nullptr;
std::mutex loaderMutex;

// Detaches a thread that getEnv attached, when the thread ends.
struct ThreadAttachment {
    // Stays false on threads the VM already knew. Detaching one of those here would take its
    // environment away while its owner still relies on it.
    bool attachedHere = false;
    ~ThreadAttachment() {
        if (attachedHere && javaVM) {
            javaVM->DetachCurrentThread();
        }
    }
};
// getEnv sets the flag on the attaching thread's own copy, and that copy's destructor then runs as
// the thread ends.
thread_local ThreadAttachment threadAttachment;

// ---- UTF-8 <-> UTF-16 ---------------------------------------------------------------

// Reads one code point at `i`; malformed or overlong input yields U+FFFD and
// skips one byte, so bad text degrades instead of failing.
char32_t decodeUtf8(const std::string& s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    // The lead byte's top bits give the number of continuation bytes: 0xC3 gives 1, 0xE2 gives 2,
    // 0xF0 gives 3. A stray continuation byte such as 0x80 gives -1.
    int extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    // The negative case is tested first because -1 cast to size_t would be meaningless as an
    // offset. The second test catches a sequence cut off by the end of the text before byte() can
    // read past it.
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return REPLACEMENT;
    }
    // The mask keeps the lead's payload: 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra bytes. For E2 82
    // AC the value goes 0x2, 0x82, 0x20AC as each continuation byte adds six bits.
    char32_t cp = lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char c = byte(i + static_cast<size_t>(k));
        // Only the lead is skipped, so the byte that broke the sequence is decoded afresh: E2 41
        // 42 gives U+FFFD, then "AB".
        if ((c & 0xC0) != 0x80) {
            ++i;
            return REPLACEMENT;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // Indexed by `extra`, the smallest value that needs that length; entry 0 only fills the place,
    // as ASCII returned earlier. C0 80 decodes to 0, below 0x80, and is refused as overlong.
    // Refusing surrogates too keeps the resulting UTF-16 well formed.
    static constexpr char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return REPLACEMENT;
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

std::u16string utf8ToUtf16(const std::string& text) {
    std::u16string out;
    // Enough for the whole result: sequences of one to three bytes give one unit, four bytes give
    // two, and a malformed byte gives one.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t cp = decodeUtf8(text, i);
        // Code points above the basic plane need a surrogate pair. U+1F600 less 0x10000 is 0xF600;
        // its upper ten bits give 0xD83D and its lower ten 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

// Expects a code point up to 0x10FFFF that is no surrogate, which utf16ToUtf8 ensures. U+00E9
// becomes C3 A9: 0xE9 >> 6 is 3, and the low six bits are 0x29.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// A lone surrogate (possible in Java strings) becomes U+FFFD.
std::string utf16ToUtf8(const jchar* chars, jsize length) {
    std::string out;
    out.reserve(static_cast<size_t>(length));
    for (jsize i = 0; i < length; ++i) {
        char32_t unit = chars[i];
        // The bounds test comes before chars[i + 1] is read, so a high surrogate at the very end
        // falls through to the replacement branch.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < length && chars[i + 1] >= 0xDC00 &&
            chars[i + 1] <= 0xDFFF) {
            // Reverses the split in utf8ToUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600. The extra step of `i` then passes over the low half.
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (chars[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            appendUtf8(out, REPLACEMENT);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

// A new local reference to the loader itself, the loader of a class, or
// the loader of an object's class.
jobject loaderOf(JNIEnv* env, jobject object, jclass loaderClass, jclass classClass) {
    if (env->IsInstanceOf(object, loaderClass)) {
        // A fresh reference lets the caller delete the result in every case without touching the
        // reference it was given.
        return env->NewLocalRef(object);
    }
    jmethodID getLoader = env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    if (!getLoader) {
        return nullptr;
    }
    jobject loader = nullptr;
    // A class object is asked for its own loader. Going through GetObjectClass would reach
    // java.lang.Class instead, whose loader is null.
    if (env->IsInstanceOf(object, classClass)) {
        loader = env->CallObjectMethod(object, getLoader);
    } else {
        jclass objectClass = env->GetObjectClass(object);
        loader = env->CallObjectMethod(objectClass, getLoader);
        env->DeleteLocalRef(objectClass);
    }
    return JniHelper::clearException(env) ? nullptr : loader;
}

// Slash-separated JNI names become the dotted binary names ClassLoader wants.
std::string dottedName(const char* className) {
    std::string name = className;
    for (char& c : name) {
        if (c == '/') c = '.';
    }
    return name;
}

} // namespace

// ---- VM and environments -----------------------------------------------------------------

void JniHelper::setJavaVM(JavaVM* vm) {
    javaVM = vm;
}

JavaVM* JniHelper::getJavaVM() {
    return javaVM;
}

JNIEnv* JniHelper::getEnv() {
    if (!javaVM) {
        logTagged(TAG, "no Java VM has been set");
        return nullptr;
    }
    JNIEnv* env = nullptr;
    // Asking first keeps an already attached thread from being marked as ours. JNI_EDETACHED is
    // the normal answer on a new native thread; other failures cannot be cured by attaching.
    jint status = javaVM->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_OK) {
        return env;
    }
    if (status != JNI_EDETACHED) {
        logTagged(TAG, "GetEnv failed (%d)", static_cast<int>(status));
        return nullptr;
    }
    if (javaVM->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        logTagged(TAG, "could not attach the current thread to the Java VM");
        return nullptr;
    }
    threadAttachment.attachedHere = true;
    return env;
}

bool JniHelper::clearException(JNIEnv* env) {
    if (!env || !env->ExceptionCheck()) {
        return false;
    }
    // Describing needs the exception still pending, so it comes before the clear. Most JNI calls
    // are not allowed while one is pending, which is why callers come here straight after a call
    // that can throw.
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

// ---- classes and methods ---------------------------------------------------------------

bool JniHelper::setClassLoaderFrom(JNIEnv* env, jobject objectOrLoader) {
    if (!env || !objectOrLoader) {
        return false;
    }
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    jclass classClass = env->FindClass("java/lang/Class");
    if (!loaderClass || !classClass) {
        clearException(env);
        return false;
    }
    jobject loader = loaderOf(env, objectOrLoader, loaderClass, classClass);
    jmethodID loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    // Deleting local references is permitted even with an exception pending. The method ID stays
    // usable without loaderClass, since the VM does not unload ClassLoader.
    env->DeleteLocalRef(classClass);
    env->DeleteLocalRef(loaderClass);
    if (clearException(env) || !loader || !loadClass) {
        logTagged(TAG, "could not take the application's class loader");
        return false;
    }
    std::lock_guard<std::mutex> lock(loaderMutex);
    if (classLoader) {
        env->DeleteGlobalRef(classLoader);
    }
    classLoader = env->NewGlobalRef(loader);
    loadClassMethod = loadClass;
    env->DeleteLocalRef(loader);
    return classLoader != nullptr;
}

jclass JniHelper::findClass(JNIEnv* env, const char* className) {
    if (!env || !className) {
        return nullptr;
    }
    jobject loader = nullptr;
    jmethodID loadClass = nullptr;
    {
        std::lock_guard<std::mutex> lock(loaderMutex);
        loader = classLoader;
        loadClass = loadClassMethod;
    }
    jclass found = nullptr;
    if (loader) {
        // loadClass takes dotted names, while the FindClass branch below passes the
        // slash-separated name unchanged.
        jstring name = newStringUTF(env, dottedName(className));
        found = static_cast<jclass>(env->CallObjectMethod(loader, loadClass, name));
        if (clearException(env)) {
            found = nullptr;
        }
        env->DeleteLocalRef(name);
    } else {
        found = env->FindClass(className);
        if (clearException(env)) {
            found = nullptr;
        }
    }
    if (!found) {
        logTagged(TAG, "class %s not found", className);
    }
    return found;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature) {
    // Clears what an earlier look-up left, so after a failure the caller sees only null members.
    info = JniMethodInfo{};
    if (!className || !methodName || !signature) {
        return false;
    }
    JNIEnv* env = getEnv();
    if (!env) {
        return false;
    }
    jclass found = findClass(env, className);
    if (!found) {
        return false;
    }
    jmethodID method = env->GetStaticMethodID(found, methodName, signature);
    if (clearException(env) || !method) {
        logTagged(TAG, "static method %s.%s%s not found", className, methodName, signature);
        // A native thread that stays attached has no return to Java to release its local
        // references, so a failed look-up must drop the class here. On success it passes to the
        // caller through `info`.
        env->DeleteLocalRef(found);
        return false;
    }
    info = {env, found, method};
    return true;
}

// ---- strings --------------------------------------------------------------------------------

std::string JniHelper::jstring2string(JNIEnv* env, jstring text) {
    if (!env || !text) {
        return {};
    }
    // Counts UTF-16 units, not characters. The array from GetStringChars need not end in a zero,
    // so this length is its only bound.
    jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) {
        clearException(env);
        return {};
    }
    std::string out = utf16ToUtf8(chars, length);
    env->ReleaseStringChars(text, chars);
    return out;
}

jstring JniHelper::newStringUTF(JNIEnv* env, const std::string& text) {
    if (!env) {
        return nullptr;
    }
    std::u16string units = utf8ToUtf16(text);
    // The cast below reads char16_t storage as jchar, which needs equal sizes.
    static_assert(sizeof(jchar) == sizeof(char16_t));
    // Passing the length keeps zero characters inside the text.
    jstring result = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (clearException(env)) {
        return nullptr;
    }
    return result;
}

} // namespace e2d
