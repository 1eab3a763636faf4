package org.mazegame;

/** A host class without the game's service methods (one has the wrong signature). */
public final class PartialHost {
    private PartialHost() {}

    public static int calls = 0;

    public static void openURL(int wrongSignature) {
        calls++;
    }
}
