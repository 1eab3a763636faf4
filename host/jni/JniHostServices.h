#pragma once
// The host services of a mobile app: each call looks up a static method of the host class by
// name and signature, calls it and drops its local references. A missing class or method is
// skipped silently; an exception thrown by the host is cleared so later calls still work.

#include <jni.h>

#include <string>

#include "platform/app/HostServices.h"

class JniHostServices : public mz::HostServices {
public:
    static constexpr const char* kDefaultHostClass = "org/mazegame/GameHost";

    explicit JniHostServices(JavaVM* vm, std::string hostClass = kDefaultHostClass);

    void sendEmail(const std::string& text) override;
    void openURL(const std::string& address) override;
    void showAd(const std::string& accountId, int n) override;
    std::optional<std::string> getCurrentLanguage() override;

private:
    // The calling thread's environment (attached if it was not), or null.
    JNIEnv* env() const;
    // Looks the class and method up; on failure clears the VM's exception and returns false.
    bool lookup(JNIEnv* env, const char* name, const char* signature, jclass& cls, jmethodID& method) const;
    void callWithText(const char* name, const std::string& text);
    static void clearException(JNIEnv* env, const char* name);

    JavaVM* vm_;
    std::string hostClass_;
};
