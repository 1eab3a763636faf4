// Test-only probes the JVM harness calls to look into the game and to call the game's host
// wrappers directly. Built into its own library that links the game's shared library, so both
// see the same director, store and services.

#include <jni.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/app/HostCalls.h"
#include "Classes/app/Languages.h"
#include "Classes/app/PlaceRegistry.h"
#include "Classes/app/PlayRecord.h"
#include "Classes/app/Settings.h"
#include "Classes/screens/ParentalGate.h"
#include "host/jni/JniHostServices.h"
#include "host/jni/JniText.h"
#include "platform/app/HostServices.h"
#include "platform/data/UserDefault.h"
#include "platform/director/Director.h"
#include "platform/director/NotificationCenter.h"
#include "platform/scene/Scene.h"

namespace {

// Counts the "event_come_to_foreground" posts seen since this library was loaded. The observer set
// up in JNI_OnLoad raises it and nativeForegroundNotifications reads it; nothing resets it, so a
// caller has to compare two readings.
int g_foregroundPosts = 0;
// Only its address matters, as the key the observer is registered under; the value is never read.
const int g_observer = 0;

// A zero-terminated copy of the bytes, or nothing for a null array.
bool bytesOf(JNIEnv* env, jbyteArray a, std::string& out) {
    // Leaves out untouched, so callers can pass on a null pointer for a null array and "" for an
    // empty one.
    if (!a) return false;
    jsize n = env->GetArrayLength(a);
    out.assign(static_cast<std::size_t>(n), '\0');
    // Copies into the string's own buffer, which must already have its full length; no array
    // elements are pinned, so none need releasing.
    env->GetByteArrayRegion(a, 0, n, reinterpret_cast<jbyte*>(out.data()));
    return true;
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM*, void*) {
    // Registered at load time, so posts made before the JVM loads this library are not counted.
    mz::NotificationCenter::shared().addObserver(
        &g_observer, [](mz::Ref*) { ++g_foregroundPosts; }, "event_come_to_foreground");
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_org_mazegame_HostHarness_nativeShowAd(JNIEnv*, jclass, jint n) {
    showAd(n);
}

JNIEXPORT void JNICALL Java_org_mazegame_HostHarness_nativeSendEmail(JNIEnv* env, jclass, jbyteArray text) {
    std::string s;
    // s lives until the call returns, so the pointer must not be kept longer. A zero byte inside
    // the array ends the text early.
    sendEmail(bytesOf(env, text, s) ? s.c_str() : nullptr);
}

JNIEXPORT void JNICALL Java_org_mazegame_HostHarness_nativeOpenURL(JNIEnv* env, jclass, jbyteArray text) {
    std::string s;
    openURL(bytesOf(env, text, s) ? s.c_str() : nullptr);
}

JNIEXPORT jint JNICALL Java_org_mazegame_HostHarness_nativeLanguageIndex(JNIEnv*, jclass) {
    return global_language;
}

JNIEXPORT jint JNICALL Java_org_mazegame_HostHarness_nativeStoredLanguage(JNIEnv*, jclass) {
    // -1 tells a key that was never stored from a stored index 0.
    return mz::UserDefault::shared().getIntegerForKey("global_language", -1);
}

JNIEXPORT jint JNICALL Java_org_mazegame_HostHarness_nativeDeviceLanguageIndex(JNIEnv*, jclass) {
    return getCurrentDeviceLanguageCode();
}

JNIEXPORT jstring JNICALL Java_org_mazegame_HostHarness_nativeRunningLayer(JNIEnv* env, jclass) {
    mz::Scene* s = mz::Director::shared().getRunningScene();
    std::string name;
    // Looks at the first child only; with no running scene, or an empty one, the name stays "".
    if (s && s->getChildrenCount() > 0) name = s->getChildren().front()->className();
    return JniText::toJava(env, name);
}

JNIEXPORT jboolean JNICALL Java_org_mazegame_HostHarness_nativeIsPaused(JNIEnv*, jclass) {
    return mz::Director::shared().isPaused() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jfloat JNICALL Java_org_mazegame_HostHarness_nativeLastDelta(JNIEnv*, jclass) {
    return mz::Director::shared().getDeltaTime();
}

JNIEXPORT jint JNICALL Java_org_mazegame_HostHarness_nativeForegroundNotifications(JNIEnv*, jclass) {
    return g_foregroundPosts;
}

JNIEXPORT jint JNICALL Java_org_mazegame_HostHarness_nativeStoredInt(JNIEnv* env, jclass, jstring key) {
    return mz::UserDefault::shared().getIntegerForKey(JniText::fromJava(env, key), -1);
}

JNIEXPORT jboolean JNICALL Java_org_mazegame_HostHarness_nativeHasParentsCorner(JNIEnv*, jclass) {
    return PlayRecord::enabled() ? JNI_TRUE : JNI_FALSE;
}

// Replaces the running scene by a place (as the map does) or by the parents' gate (as the
// title's parent button does); false when it cannot be built.
JNIEXPORT jboolean JNICALL Java_org_mazegame_HostHarness_nativeOpenPlace(JNIEnv* env, jclass,
                                                                         jstring sceneKey) {
    const PlaceEntry* place = PlaceRegistry::find(JniText::fromJava(env, sceneKey));
    mz::RefPtr<mz::Scene> scene = place ? place->newScene() : nullptr;
    if (!scene) return JNI_FALSE;
    mz::Director::shared().replaceScene(scene);
    return JNI_TRUE;
}

JNIEXPORT jboolean JNICALL Java_org_mazegame_HostHarness_nativeOpenGate(JNIEnv*, jclass) {
    mz::RefPtr<mz::Scene> scene = ParentalGate::scene(ParentalGate::Purpose::ParentsCorner);
    if (!scene) return JNI_FALSE;
    mz::Director::shared().replaceScene(scene);
    return JNI_TRUE;
}

// The running gate's task: its numbers, then its pad ("7 2 5 1 | 3 1 4 ..."); empty without one.
JNIEXPORT jstring JNICALL Java_org_mazegame_HostHarness_nativeGateTask(JNIEnv* env, jclass) {
    mz::Scene* s = mz::Director::shared().getRunningScene();
    auto* gate = s && s->getChildrenCount() ? dynamic_cast<ParentalGate*>(s->getChildren().front()) : nullptr;
    std::string task;
    if (gate) {
        for (int d : gate->challenge().sequence()) task.append(std::to_string(d)).append(" ");
        task.append("|");
        for (int d : gate->challenge().pad()) task.append(" ").append(std::to_string(d));
    }
    return JniText::toJava(env, task);
}

JNIEXPORT void JNICALL Java_org_mazegame_HostHarness_nativeUseHostClass(JNIEnv* env, jclass, jstring name) {
    JavaVM* vm = nullptr;
    env->GetJavaVM(&vm);
    // Takes the JavaVM because a JNIEnv is valid only on its own thread.
    mz::HostServices::install(std::make_unique<JniHostServices>(vm, JniText::fromJava(env, name)));
}

}  // extern "C"
