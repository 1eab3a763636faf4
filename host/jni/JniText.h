#pragma once
// Text between the game (UTF-8) and the Java VM (UTF-16). The VM's own "modified UTF-8"
// calls mangle characters outside the basic plane and reject malformed input, so text is
// converted here; malformed sequences become U+FFFD instead of reaching the VM.

#include <jni.h>

#include <string>

class JniText {
public:
    static std::u16string utf8ToUtf16(const std::string& text);
    static std::string utf16ToUtf8(const std::u16string& text);

    // A new local reference, or null (with the VM's pending exception cleared) on failure.
    static jstring toJava(JNIEnv* env, const std::string& text);
    // Empty for a null string.
    static std::string fromJava(JNIEnv* env, jstring text);
};
