package org.mazegame;

import java.util.ArrayList;
import java.util.List;

/**
 * The host class the game's native library talks to. The native methods drive the game; the
 * four static service methods are what the game calls back. This desktop version records the
 * calls (a mobile app replaces the bodies with its mail composer, browser, ads and locale).
 */
public final class GameHost {
    private GameHost() {}

    /** One recorded service call: the method name and its arguments as text. */
    public static final class Call {
        public final String method;
        public final List<String> args;

        Call(String method, List<String> args) {
            this.method = method;
            this.args = args;
        }

        @Override
        public String toString() {
            return method + args;
        }
    }

    public static final List<Call> calls = new ArrayList<>();
    /** What getCurrentLanguage answers; null stands for a host that cannot tell. */
    public static volatile String deviceLanguage = "en";

    public static void sendEmail(String text) {
        calls.add(new Call("sendEmail", List.of(text)));
    }

    public static void openURL(String url) {
        calls.add(new Call("openURL", List.of(url)));
    }

    public static void showAd(String account, int n) {
        calls.add(new Call("showAd", List.of(account, Integer.toString(n))));
    }

    public static String getCurrentLanguage() {
        calls.add(new Call("getCurrentLanguage", List.of()));
        return deviceLanguage;
    }

    public static native void nativeSetPaths(String assetRoot, String writableFolder);
    public static native void nativeSurfaceCreated(int width, int height);
    public static native void nativeOnPause();
    public static native void nativeOnResume();
    public static native void nativeFrame(float dt);
    public static native void nativeTouchBegan(int id, float x, float y);
    public static native void nativeTouchMoved(int id, float x, float y);
    public static native void nativeTouchEnded(int id, float x, float y);
    public static native void nativeTouchCancelled(int id);
    /** The device's back key; false when the game has no back button showing (let the system act). */
    public static native boolean nativeBackPressed();
}
