package org.mazegame;

/** A host class whose service methods all throw. */
public final class ThrowingHost {
    private ThrowingHost() {}

    public static int calls = 0;

    public static void sendEmail(String text) {
        calls++;
        throw new IllegalStateException("no mail composer");
    }

    public static void openURL(String url) {
        calls++;
        throw new IllegalStateException("no browser");
    }

    public static void showAd(String account, int n) {
        calls++;
        throw new IllegalStateException("no ads");
    }

    public static String getCurrentLanguage() {
        calls++;
        throw new IllegalStateException("no locale");
    }
}
