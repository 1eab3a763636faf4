package org.mazegame;

import java.io.BufferedReader;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.time.DayOfWeek;
import java.time.LocalDate;
import java.time.format.DateTimeFormatter;
import java.time.temporal.TemporalAdjusters;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.TimeUnit;

/**
 * Loads the game's native library into this VM, drives it like a mobile host (load, surface,
 * frames, background, foreground) and checks what the game called back.
 * Arguments: game library, test-probe library, resources folder, expected ad account id.
 * With "--gate-task" first (and no account id) it is one launch that only opens the parental
 * gate and prints its task, which the full run starts twice in VMs of their own.
 */
public final class HostHarness {
    // Probes into the game, from the test-only library.
    static native void nativeShowAd(int n);
    static native void nativeSendEmail(byte[] utf8OrNull);
    static native void nativeOpenURL(byte[] utf8OrNull);
    static native int nativeLanguageIndex();
    static native int nativeStoredLanguage();
    static native int nativeDeviceLanguageIndex();
    static native String nativeRunningLayer();
    static native boolean nativeIsPaused();
    static native float nativeLastDelta();
    static native int nativeForegroundNotifications();
    static native void nativeUseHostClass(String slashedName);
    static native int nativeStoredInt(String key);
    static native boolean nativeHasParentsCorner();
    static native boolean nativeOpenPlace(String sceneKey);
    static native boolean nativeOpenGate();
    static native String nativeGateTask();

    private static final String kGateTaskLine = "gate task: ";

    private static final List<String> failures = new ArrayList<>();

    private static void check(boolean ok, String what) {
        System.out.println((ok ? "ok   " : "FAIL ") + what);
        if (!ok) failures.add(what);
    }

    private static List<GameHost.Call> callsOf(String method) {
        List<GameHost.Call> out = new ArrayList<>();
        for (GameHost.Call c : GameHost.calls)
            if (c.method.equals(method)) out.add(c);
        return out;
    }

    private static void frames(int n) {
        for (int i = 0; i < n; i++) GameHost.nativeFrame(1.0f / 60.0f);
    }

    private static int day(LocalDate date) {
        return Integer.parseInt(date.format(DateTimeFormatter.BASIC_ISO_DATE));
    }

    // One launch of the game that opens the gate and prints its task.
    private static void gateTaskLaunch(String[] args) throws Exception {
        Path data = Files.createTempDirectory("mazegame-jni-launch");
        System.load(args[1]);
        System.load(args[2]);
        GameHost.nativeSetPaths(args[3], data.toString());
        GameHost.nativeSurfaceCreated(1136, 640);
        frames(3);
        if (!nativeOpenGate()) System.exit(3);
        frames(2);
        System.out.println(kGateTaskLine + nativeGateTask());
        System.exit(0);
    }

    // Starts a launch of its own in a new VM and returns the gate task it printed ("" if none).
    private static String gateTaskOfANewLaunch(String[] args) throws Exception {
        String java = Path.of(System.getProperty("java.home"), "bin", "java").toString();
        ProcessBuilder builder = new ProcessBuilder(java, "-Xcheck:jni", "-cp", System.getProperty("java.class.path"),
                                                    HostHarness.class.getName(), "--gate-task", args[0], args[1],
                                                    args[2]);
        builder.redirectErrorStream(true);
        Process launch = builder.start();
        String task = "";
        try (BufferedReader out =
                 new BufferedReader(new InputStreamReader(launch.getInputStream(), StandardCharsets.UTF_8))) {
            for (String line = out.readLine(); line != null; line = out.readLine())
                if (line.startsWith(kGateTaskLine)) task = line.substring(kGateTaskLine.length());
        }
        if (!launch.waitFor(120, TimeUnit.SECONDS)) launch.destroyForcibly();
        check(launch.exitValue() == 0, "a launch of its own ended well (exit " + launch.exitValue() + ")");
        return task;
    }

    public static void main(String[] args) throws Exception {
        if (args.length == 4 && args[0].equals("--gate-task")) {
            gateTaskLaunch(args);
            return;
        }
        if (args.length != 4) {
            System.err.println("usage: HostHarness <libmazegame.so> <probe.so> <resources> <ad-account-id>");
            System.exit(2);
        }
        String account = args[3];
        Path data = Files.createTempDirectory("mazegame-jni");

        System.load(args[0]);
        System.load(args[1]);

        GameHost.deviceLanguage = "zh-Hant";
        GameHost.nativeSetPaths(args[2], data.toString());
        GameHost.nativeSurfaceCreated(1136, 640);
        frames(3);

        // First start: the device language is asked for once, mapped and stored.
        check(callsOf("getCurrentLanguage").size() == 1, "device language asked once at first start");
        check(nativeLanguageIndex() == 7, "\"zh-Hant\" gives language index 7 (got " + nativeLanguageIndex() + ")");
        check(nativeStoredLanguage() == 7, "language index 7 stored under global_language");
        check("TitleScreen".equals(nativeRunningLayer()), "first scene runs (" + nativeRunningLayer() + ")");

        // The first scene asks for an ad with the build's account identifier and 1.
        List<GameHost.Call> ads = callsOf("showAd");
        check(account.length() == 15, "ad account identifier has 15 characters");
        check(ads.size() == 1 && ads.get(0).args.equals(List.of(account, "1")),
              "showAd(" + account + ", 1) at start: " + ads);

        // The wrapper itself always passes the same identifier with the caller's number.
        nativeShowAd(1);
        nativeShowAd(4);
        ads = callsOf("showAd");
        check(ads.size() == 3 && ads.get(1).args.equals(List.of(account, "1"))
                  && ads.get(2).args.equals(List.of(account, "4")), "showAd wrapper: " + ads);

        // Texts reach the host unchanged, also outside the basic plane; no text means no call.
        String mail = "Feedback \u00fc\u4e2d \uD83D\uDE00";
        nativeSendEmail(mail.getBytes(StandardCharsets.UTF_8));
        nativeSendEmail(null);
        List<GameHost.Call> mails = callsOf("sendEmail");
        check(mails.size() == 1 && mails.get(0).args.get(0).equals(mail), "sendEmail text round trip: " + mails);
        nativeOpenURL("https://example.org/?q=a b".getBytes(StandardCharsets.UTF_8));
        nativeOpenURL(null);
        nativeOpenURL(new byte[] {(byte) 'x', (byte) 0xC3, (byte) 'y'});
        List<GameHost.Call> urls = callsOf("openURL");
        check(urls.size() == 2 && urls.get(0).args.get(0).equals("https://example.org/?q=a b")
                  && urls.get(1).args.get(0).equals("x\uFFFDy"), "openURL texts (malformed byte replaced): " + urls);

        // Background: the director stops; foreground: zero time step, and the title is rebuilt.
        int adsBefore = callsOf("showAd").size();
        GameHost.nativeOnPause();
        check(nativeIsPaused(), "director paused in the background");
        frames(2);
        GameHost.nativeOnResume();
        check(!nativeIsPaused(), "director resumed in the foreground");
        frames(1);
        check(nativeLastDelta() == 0.0f, "first frame after the foreground has a time step of 0");
        check("FakeScene".equals(nativeRunningLayer()), "pass-through scene after foreground (" + nativeRunningLayer() + ")");
        frames(1);
        check("TitleScreen".equals(nativeRunningLayer()), "title rebuilt (" + nativeRunningLayer() + ")");
        check(callsOf("showAd").size() == adsBefore + 1, "rebuilt title asks for an ad again");
        check(callsOf("getCurrentLanguage").size() == 1, "stored language: the device is not asked again");

        // A second surface creation is a GL context recovery: same scene, one notification.
        GameHost.nativeSurfaceCreated(1136, 640);
        frames(1);
        check(nativeForegroundNotifications() == 1, "event_come_to_foreground posted once");
        check("TitleScreen".equals(nativeRunningLayer()), "context recovery keeps the scene");

        // Touches reach the game without disturbing it.
        GameHost.nativeTouchBegan(1, 568, 320);
        GameHost.nativeTouchMoved(1, 600, 330);
        GameHost.nativeTouchEnded(1, 600, 330);
        GameHost.nativeTouchBegan(2, 10, 10);
        GameHost.nativeTouchCancelled(2);
        frames(1);
        check("TitleScreen".equals(nativeRunningLayer()), "touches delivered");

        // A host class without the methods: every service is skipped, nothing is thrown here.
        nativeUseHostClass("org/mazegame/PartialHost");
        nativeSendEmail("x".getBytes(StandardCharsets.UTF_8));
        nativeOpenURL("x".getBytes(StandardCharsets.UTF_8));
        nativeShowAd(1);
        check(nativeDeviceLanguageIndex() == 0, "no language method: English");
        check(PartialHost.calls == 0, "method with another signature not called");
        nativeUseHostClass("org/mazegame/NoSuchHost");
        nativeShowAd(1);
        check(nativeDeviceLanguageIndex() == 0, "no host class: English");

        // A host whose methods throw: the exception is cleared and the game goes on.
        nativeUseHostClass("org/mazegame/ThrowingHost");
        nativeSendEmail("x".getBytes(StandardCharsets.UTF_8));
        nativeOpenURL("x".getBytes(StandardCharsets.UTF_8));
        nativeShowAd(1);
        check(nativeDeviceLanguageIndex() == 0, "throwing language method: English");
        check(ThrowingHost.calls == 4, "throwing host called four times (" + ThrowingHost.calls + ")");

        // Back to the real host; services work again and the language answer maps as before.
        nativeUseHostClass("org/mazegame/GameHost");
        GameHost.deviceLanguage = null;
        check(nativeDeviceLanguageIndex() == 0, "null language answer: English");
        GameHost.deviceLanguage = "ZH-HANT";
        check(nativeDeviceLanguageIndex() == 0, "upper-case code: English");
        GameHost.deviceLanguage = "de";
        check(nativeDeviceLanguageIndex() == 5, "\"de\" gives 5");
        frames(2);

        // The back key presses the screen's back button; the title has none, so the app gets it.
        check("TitleScreen".equals(nativeRunningLayer()) && !GameHost.nativeBackPressed(),
              "the title leaves the back key to the system");
        check(nativeOpenPlace("01_race"), "the race place opens");
        frames(90);
        check(GameHost.nativeBackPressed(), "a place takes the back key");
        frames(120);
        check("SelectionScene".equals(nativeRunningLayer()), "back from a place leads to the map (" + nativeRunningLayer() + ")");

        // The game's clock is the device's: a place played today is stored with today's date,
        // and its play time with this week's Monday (written when the app goes away).
        if (nativeHasParentsCorner()) {
            check(nativeOpenPlace("11_ambulance"), "the ambulance place opens");
            frames(90);
            GameHost.nativeOnPause();
            LocalDate today = LocalDate.now();
            int played = nativeStoredInt("parents_last_played_11_ambulance");
            check(played == day(today) || played == day(today.minusDays(1)),
                  "a place played today is stored with today's date " + day(today) + " (got " + played + ")");
            int monday = nativeStoredInt("parents_week_start");
            int thisMonday = day(today.with(TemporalAdjusters.previousOrSame(DayOfWeek.MONDAY)));
            check(monday == thisMonday || monday == day(today.minusDays(1).with(
                                                          TemporalAdjusters.previousOrSame(DayOfWeek.MONDAY))),
                  "the week's play time belongs to this week's Monday " + thisMonday + " (got " + monday + ")");
            GameHost.nativeOnResume();
            frames(1);
        }

        // Every launch seeds the random source afresh: two launches, two gate tasks.
        String first = gateTaskOfANewLaunch(args);
        String second = gateTaskOfANewLaunch(args);
        check(!first.isEmpty() && !second.isEmpty(), "each launch opened the gate (" + first + "; " + second + ")");
        check(!first.equals(second), "two launches give different gate tasks (" + first + "; " + second + ")");

        if (failures.isEmpty()) {
            System.out.println("all host checks passed");
            System.exit(0);
        }
        System.out.println(failures.size() + " host check(s) failed");
        System.exit(1);
    }
}
