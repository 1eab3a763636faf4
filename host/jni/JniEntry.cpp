// The entry points a mobile host app calls through its host class org.mazegame.GameHost: the
// library load, the drawing surface, the lifecycle, frames, touches and the back key.

#include <jni.h>

#include <memory>

#include "host/common/HostEntry.h"
#include "host/jni/JniHostServices.h"
#include "host/jni/JniText.h"
#include "platform/app/Application.h"
#include "platform/app/HostServices.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/data/FileUtils.h"
#include "platform/data/UserDefault.h"

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    // The services keep the VM for every later host call; the VM outlives the library.
    mz::Application::shared().setTargetPlatform(mz::TargetPlatform::Android);
    mz::HostServices::install(std::make_unique<JniHostServices>(vm));
    return JNI_VERSION_1_4;
}

// Where the app's data lies and where the store may be written; called before the surface.
JNIEXPORT void JNICALL Java_org_mazegame_GameHost_nativeSetPaths(JNIEnv* env, jclass, jstring assetRoot,
                                                                 jstring writableFolder) {
    std::string root = JniText::fromJava(env, assetRoot);
    std::string writable = JniText::fromJava(env, writableFolder);
    mz::FileUtils::shared().setAssetRoot(root);
    mz::SoundPlayer::shared().setAssetRoot(mz::FileUtils::shared().assetRoot());
    if (!writable.empty()) {
        mz::FileUtils::shared().setWritableDataFolder(writable);
        mz::UserDefault::setStoreFile(mz::FileUtils::shared().writableDataFolder() + "UserDefault.xml");
    }
}

JNIEXPORT void JNICALL Java_org_mazegame_GameHost_nativeSurfaceCreated(JNIEnv*, jclass, jint width,
                                                                       jint height) {
    mazegame::hostSurfaceCreated(width, height);
}

JNIEXPORT void JNICALL Java_org_mazegame_GameHost_nativeOnPause(JNIEnv*, jclass) {
    mazegame::hostEnterBackground();
}

JNIEXPORT void JNICALL Java_org_mazegame_GameHost_nativeOnResume(JNIEnv*, jclass) {
    mazegame::hostEnterForeground();
}

JNIEXPORT void JNICALL Java_org_mazegame_GameHost_nativeFrame(JNIEnv*, jclass, jfloat dt) {
    mazegame::hostFrame(dt);
}

JNIEXPORT void JNICALL Java_org_mazegame_GameHost_nativeTouchBegan(JNIEnv*, jclass, jint id, jfloat x,
                                                                   jfloat y) {
    mazegame::hostTouchBegan(id, x, y);
}

JNIEXPORT void JNICALL Java_org_mazegame_GameHost_nativeTouchMoved(JNIEnv*, jclass, jint id, jfloat x,
                                                                   jfloat y) {
    mazegame::hostTouchMoved(id, x, y);
}

JNIEXPORT void JNICALL Java_org_mazegame_GameHost_nativeTouchEnded(JNIEnv*, jclass, jint id, jfloat x,
                                                                   jfloat y) {
    mazegame::hostTouchEnded(id, x, y);
}

JNIEXPORT void JNICALL Java_org_mazegame_GameHost_nativeTouchCancelled(JNIEnv*, jclass, jint id) {
    mazegame::hostTouchCancelled(id);
}

// The device's back key: true when the running screen took it (it has a back button), false
// when the app should do what the system does (leave the app from the title).
JNIEXPORT jboolean JNICALL Java_org_mazegame_GameHost_nativeBackPressed(JNIEnv*, jclass) {
    return mazegame::hostBackPressed() ? JNI_TRUE : JNI_FALSE;
}

}  // extern "C"
