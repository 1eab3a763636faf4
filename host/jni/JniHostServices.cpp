/*
 * Forwards host services to static Java methods through JNI. Each call gets an environment for the
 * current thread, looks up class and method afresh, converts text through JniText, makes the call,
 * clears any exception and releases its local references. A failed step ends the call early, and
 * the language query then yields no value.
 */
#include "host/jni/JniHostServices.h"

#include "host/jni/JniText.h"
#include "platform/base/Log.h"

JniHostServices::JniHostServices(JavaVM* vm, std::string hostClass)
    : vm_(vm), hostClass_(std::move(hostClass)) {}

JNIEnv* JniHostServices::env() const {
    if (!vm_) return nullptr;
    void* env = nullptr;
    jint r = vm_->GetEnv(&env, JNI_VERSION_1_4);
    // JNIEnv pointers belong to one thread, so the environment is asked for on each call and not
    // stored.
    if (r == JNI_EDETACHED) {
        if (vm_->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
    } else if (r != JNI_OK) {
        return nullptr;
    }
    return static_cast<JNIEnv*>(env);
}

// On success the caller owns the local reference in `cls` and must delete it; a method ID is not a
// reference and needs no release.
bool JniHostServices::lookup(JNIEnv* env, const char* name, const char* signature, jclass& cls,
                             jmethodID& method) const {
    cls = env->FindClass(hostClass_.c_str());
    if (!cls) {
        // A failed lookup leaves an exception pending, and most JNI functions must not be called
        // until it is cleared.
        env->ExceptionClear();
        return false;
    }
    method = env->GetStaticMethodID(cls, name, signature);
    if (!method) {
        env->ExceptionClear();
        env->DeleteLocalRef(cls);
        return false;
    }
    return true;
}

void JniHostServices::clearException(JNIEnv* env, const char* name) {
    if (!env->ExceptionCheck()) return;
    env->ExceptionClear();
    mz::log("host method %s threw an exception", name);
}

void JniHostServices::callWithText(const char* name, const std::string& text) {
    JNIEnv* e = env();
    if (!e) return;
    jclass cls;
    jmethodID method;
    if (!lookup(e, name, "(Ljava/lang/String;)V", cls, method)) return;
    jstring s = JniText::toJava(e, text);
    if (s) {
        e->CallStaticVoidMethod(cls, method, s);
        clearException(e, name);
        e->DeleteLocalRef(s);
    }
    e->DeleteLocalRef(cls);
}

void JniHostServices::sendEmail(const std::string& text) {
    callWithText("sendEmail", text);
}

void JniHostServices::openURL(const std::string& address) {
    callWithText("openURL", address);
}

void JniHostServices::showAd(const std::string& accountId, int n) {
    JNIEnv* e = env();
    if (!e) return;
    jclass cls;
    jmethodID method;
    if (!lookup(e, "showAd", "(Ljava/lang/String;I)V", cls, method)) return;
    jstring s = JniText::toJava(e, accountId);
    if (s) {
        // The arguments are variadic, so their types and order must match the signature string.
        e->CallStaticVoidMethod(cls, method, s, static_cast<jint>(n));
        clearException(e, "showAd");
        e->DeleteLocalRef(s);
    }
    e->DeleteLocalRef(cls);
}

std::optional<std::string> JniHostServices::getCurrentLanguage() {
    JNIEnv* e = env();
    if (!e) return std::nullopt;
    jclass cls;
    jmethodID method;
    if (!lookup(e, "getCurrentLanguage", "()Ljava/lang/String;", cls, method)) return std::nullopt;
    auto s = static_cast<jstring>(e->CallStaticObjectMethod(cls, method));
    if (e->ExceptionCheck()) {
        clearException(e, "getCurrentLanguage");
        // The result of a call that threw must not be used, so it is treated like a null return.
        s = nullptr;
    }
    e->DeleteLocalRef(cls);
    // A null from Java becomes nullopt, while an empty Java string comes back as a present but
    // empty value.
    if (!s) return std::nullopt;
    std::string copy = JniText::fromJava(e, s);
    e->DeleteLocalRef(s);
    return copy;
}
