/*
 * Checks a key-value store kept as a property list file, mostly by writing through one store
 * object and reading the same path through a second, so that what is on disk is told apart from
 * what is in memory. The first read or set loads the file, later sets change memory, and a flush
 * writes the result out. The damage cases prepare the folder's contents by hand before the store
 * is built, then look at the values, the log and the files left behind. A static failure switch
 * and the shared store outlive a single test, so tests that touch them must put them back.
 */
#include "platform/data/UserDefault.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/data/PropertyList.h"
#include "tests/platform/data/DataTestSupport.h"

namespace mz {
namespace {

class UserDefaultTest : public ::testing::Test {
protected:
    // The failure switch is static and so acts on stores in later tests too. Clearing it here also
    // covers a test that stops at a failed ASSERT while the switch is on.
    void TearDown() override { UserDefault::setFailBeforeRenameForTesting(false); }

    test::TempDir dir;
    // The initializer calls dir.file(), so dir must stay declared above path: members are built in
    // declaration order.
    std::string path = dir.file("store.xml");
};

TEST_F(UserDefaultTest, AbsentKeysGiveTheDefaults) {
    UserDefault store(path);
    EXPECT_EQ(store.getIntegerForKey("global_hint", -1), -1);
    EXPECT_FALSE(store.getBoolForKey("is_01_race_finished"));
    EXPECT_TRUE(store.getBoolForKey("is_01_race_finished", true));
    EXPECT_EQ(store.getFloatForKey("f", 2.5f), 2.5f);
    EXPECT_EQ(store.getDoubleForKey("d", -1.25), -1.25);
    EXPECT_EQ(store.getStringForKey("s", "none"), "none");
    EXPECT_FALSE(store.hasKey("global_hint"));
    EXPECT_FALSE(std::filesystem::exists(path));  // reading creates nothing
}

TEST_F(UserDefaultTest, SetValuesAreVisibleAtOnceAndSurviveAFlush) {
    // The observer holds references to these two, so they are declared outside the block and
    // outlive the store that calls it.
    std::vector<std::pair<std::string, Value>> sets;
    int flushes = 0;
    {
        UserDefault store(path);
        store.setObserver([&](const std::string& k, const Value& v) { sets.emplace_back(k, v); },
                          [&] { ++flushes; });
        // Setting an observer does not load the file; the first set below does, as the isLoaded()
        // check after the sets shows.
        EXPECT_FALSE(store.isLoaded());
        store.setIntegerForKey("global_language", 5);
        store.setBoolForKey("is_02_dig_finished", true);
        store.setFloatForKey("volume", 0.75f);
        store.setDoubleForKey("third", 1.0 / 3.0);
        // The name holds a non-ASCII letter and a '<', which XML text cannot carry unescaped, so
        // reading it back proves both the encoding and the escaping.
        store.setStringForKey("name", "Åsa <3");
        store.setIntegerForKey("global_language", 6);
        EXPECT_TRUE(store.isLoaded());
        EXPECT_EQ(store.getIntegerForKey("global_language", -1), 6);  // before any flush
        EXPECT_EQ(flushes, 0);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(flushes, 1);
    }
    // Six calls give six records: global_language counts twice, although only its last value 6 is
    // kept, and neither the get nor the flush adds one. It is an ASSERT because the next lines
    // index into the vector.
    ASSERT_EQ(sets.size(), 6u);
    EXPECT_EQ(sets[0], (std::pair<std::string, Value>{"global_language", Value(5)}));
    EXPECT_EQ(sets[1], (std::pair<std::string, Value>{"is_02_dig_finished", Value(true)}));

    UserDefault reread(path);
    EXPECT_EQ(reread.getIntegerForKey("global_language", -1), 6);
    EXPECT_TRUE(reread.getBoolForKey("is_02_dig_finished"));
    EXPECT_EQ(reread.getFloatForKey("volume"), 0.75f);
    EXPECT_EQ(reread.getDoubleForKey("third"), 1.0 / 3.0);
    EXPECT_EQ(reread.getStringForKey("name"), "Åsa <3");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"store.xml"});
}

TEST_F(UserDefaultTest, FlushBeforeAnyReadKeepsStoredKeys) {
    {
        UserDefault first(path);
        first.setBoolForKey("is_01_race_finished", true);
        ASSERT_TRUE(first.flush());
    }
    {
        UserDefault second(path);
        // The flush has to take the stored keys into account although nothing was loaded before
        // it. Writing out the still empty memory would erase is_01_race_finished, which the third
        // store looks for.
        ASSERT_TRUE(second.flush());  // nothing read or set yet
    }
    UserDefault third(path);
    EXPECT_TRUE(third.getBoolForKey("is_01_race_finished"));
}

TEST_F(UserDefaultTest, FailedWriteLeavesTheOldFileIntact) {
    UserDefault store(path);
    store.setIntegerForKey("global_voice", 1);
    ASSERT_TRUE(store.flush());
    const std::string before = test::readWhole(path);

    int flushes = 0;
    // Only the flush callback is given. The set on the next line therefore also shows that a store
    // works with an empty set callback.
    store.setObserver({}, [&] { ++flushes; });
    store.setIntegerForKey("global_voice", 0);
    UserDefault::setFailBeforeRenameForTesting(true);
    {
        test::LogCapture logs;
        EXPECT_FALSE(store.flush());
        EXPECT_TRUE(logs.contains("store.xml", "failed"));
    }
    // The flush callback reports successful writes only: it stays at 0 here and reaches 1 after
    // the retry below.
    EXPECT_EQ(flushes, 0);
    EXPECT_EQ(test::readWhole(path), before);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"store.xml"});  // no temporary left
    // A second store reads the disk and still finds 1, while the first store holds the unsaved 0.
    // The two values must differ for the failed write to be visible.
    EXPECT_EQ(UserDefault(path).getIntegerForKey("global_voice", -1), 1);
    EXPECT_EQ(store.getIntegerForKey("global_voice", -1), 0);  // still in memory

    // The same store is flushed again without a new set, so the value must have stayed pending
    // through the failure.
    UserDefault::setFailBeforeRenameForTesting(false);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(flushes, 1);
    EXPECT_EQ(UserDefault(path).getIntegerForKey("global_voice", -1), 0);
}

TEST_F(UserDefaultTest, CorruptFileIsSetAsideAndDefaultsUsed) {
    // In order: no XML at all, an empty file, a list cut off after a complete key and value, and a
    // well-formed list whose root is an array. The cut-off one holds global_hint 0, yet -1 is
    // expected below: nothing is rescued from a file that does not parse to its end.
    const std::string cases[] = {
        "garbage",
        "",
        "<?xml version=\"1.0\"?><plist><dict><key>global_hint</key><integer>0</integer>",
        "<plist><array><integer>1</integer></array></plist>",
    };
    int n = 0;
    for (const auto& contents : cases) {
        SCOPED_TRACE(contents);
        ++n;
        dir.write("store.xml", contents);
        // The files set aside by earlier rounds stay in the folder, so the number goes up by one
        // each round: the first gives store.xml.corrupt-1, the second store.xml.corrupt-2.
        const std::string aside = path + ".corrupt-" + std::to_string(n);
        test::LogCapture logs;
        UserDefault store(path);
        store.load();
        EXPECT_EQ(store.getIntegerForKey("global_hint", -1), -1);
        EXPECT_TRUE(logs.contains("store.xml", "moved aside to " + aside));
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_EQ(test::readWhole(aside), contents);  // kept for whoever wants to look

        // Once the damaged file has been moved away the path is free, and the store saves normally
        // again.
        store.setIntegerForKey("global_hint", 1);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(UserDefault(path).getIntegerForKey("global_hint", -1), 1);
    }
}

// Runs `body` in a child process for which `file` cannot be opened (mode 000); as root, which
// reads anything, the child first becomes the unprivileged "nobody". The child's exit status
// is 0 when body returned true. False when the child could not drop its rights.
bool runWithoutReadRights(const std::string& file, const std::function<bool()>& body, bool& ran) {
    std::filesystem::permissions(file, std::filesystem::perms::none);
    pid_t pid = ::fork();
    // The child leaves through _exit, so it neither returns into the test runner nor runs the exit
    // handlers and static destructors it copied from the parent.
    if (pid == 0) {
        // The group goes first: once setuid has given up root, setgid would be refused. Status 77
        // stands for this failure, apart from the 0 and 1 that report the body's result.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(77);
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The parent needs the file readable again to compare its bytes, and the rights must come back
    // whatever the child reported.
    std::filesystem::permissions(file,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // Status 0 gives ran and a true result, 1 gives ran and a false result, and 77 gives not ran,
    // which the caller turns into a skip.
    ran = WIFEXITED(status) && WEXITSTATUS(status) != 77;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A store that may not be read (a passing permission problem) is no damaged store: the file
// stays as it is and is never saved over, the game plays with defaults in memory, and the log
// says so. Once it can be read again, every key is there.
TEST_F(UserDefaultTest, UnreadableFileIsKeptAndNeverSavedOver) {
    {
        UserDefault store(path);
        // The stored 0 differs from the default -1 used below, so a value read from disk cannot be
        // mistaken for a default.
        store.setIntegerForKey("global_hint", 0);
        store.setBoolForKey("is_11_ambulance_finished", true);
        ASSERT_TRUE(store.flush());
    }
    const std::string before = test::readWhole(path);
    // The folder may be written by anyone, so that only the store's own rule keeps the file.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
    bool ran = false;
    bool ok = runWithoutReadRights(
        path,
        [&] {
            test::LogCapture logs;
            UserDefault store(path);
            store.load();
            bool good = true;
            // A failed EXPECT in the child would be recorded only in the child's copy of the test
            // state. This helper prints the reason to stderr and folds the result into good, which
            // travels back as the exit status.
            auto expect = [&](bool cond, const char* what) {
                if (!cond) std::fprintf(stderr, "in the child: %s\n", what);
                good = good && cond;
            };
            expect(store.isKeptUnread(), "the store says the file was kept unread");
            expect(store.getIntegerForKey("global_hint", -1) == -1, "defaults in memory");
            expect(logs.contains("store.xml", "cannot be read (Permission denied)"), "a clear log line");
            expect(logs.contains("store.xml", "not be saved over"), "the log says it is not saved over");
            store.setIntegerForKey("global_voice", 0);
            expect(!store.flush(), "a flush does not write");
            expect(!store.flushIfChanged(), "nor does a flush of the changes");
            expect(store.getIntegerForKey("global_voice", -1) == 0, "the change stays in memory");
            return good;
        },
        ran);
    if (!ran) GTEST_SKIP() << "cannot drop root rights to make the file unreadable";
    EXPECT_TRUE(ok) << "see the child's lines above";
    EXPECT_EQ(test::readWhole(path), before) << "the file is neither moved nor saved over";
    std::vector<std::string> entries = dir.entries();
    EXPECT_EQ(entries, std::vector<std::string>{"store.xml"});
    // The rights are restored by now, so a new store loads both keys, and global_voice from the
    // child has left no trace on disk.
    UserDefault later(path);
    EXPECT_EQ(later.getIntegerForKey("global_hint", -1), 0);
    EXPECT_TRUE(later.getBoolForKey("is_11_ambulance_finished", false));
    EXPECT_FALSE(later.isKeptUnread());
}

// One value that cannot be read (a number too big for 64 bits, say) costs that key only: the
// others stay, the damaged file is set aside, and the kept keys are on disk at once.
TEST_F(UserDefaultTest, DamagedValueCostsOnlyItsOwnKey) {
    struct Case {
        const char* name;
        std::string damaged;  // in place of one key and value
    } cases[] = {
        {"integer beyond 64 bits", "<key>is_lv1_finished</key><integer>99999999999999999999</integer>"},
        {"bad real", "<key>volume</key><real>loud</real>"},
        {"bad data", "<key>blob</key><data>!!!</data>"},
        {"unknown element", "<key>when</key><moment>now</moment>"},
        {"element where a key belongs", "<integer>3</integer>"},
        {"bad value inside a dict", "<key>nested</key><dict><key>x</key><integer>1x</integer></dict>"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++n;
        // The damaged piece sits between good keys, so finding is_lv2_finished and name shows that
        // reading goes on after the damage instead of stopping there.
        const std::string contents =
            "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
            "<key>global_language</key><integer>4</integer>" +
            c.damaged +
            "<key>is_lv2_finished</key><true/>"
            "<key>name</key><string>Mia</string></dict></plist>";
        dir.write("store.xml", contents);
        const std::string aside = path + ".corrupt-" + std::to_string(n);
        test::LogCapture logs;
        {
            UserDefault store(path);
            EXPECT_EQ(store.getIntegerForKey("global_language", -1), 4);
            EXPECT_TRUE(store.getBoolForKey("is_lv2_finished"));
            EXPECT_EQ(store.getStringForKey("name"), "Mia");
            EXPECT_FALSE(store.hasKey("is_lv1_finished"));
            // The rescued keys were already written during the load, so nothing is pending, and
            // the new store further down finds them without any flush in between.
            EXPECT_FALSE(store.hasUnsavedChanges());
        }
        EXPECT_TRUE(logs.contains("store.xml", "moved aside to " + aside));
        EXPECT_TRUE(logs.contains("keeping the"));
        EXPECT_EQ(test::readWhole(aside), contents);
        // Written back without waiting for a flush.
        UserDefault again(path);
        EXPECT_EQ(again.getIntegerForKey("global_language", -1), 4);
        EXPECT_EQ(again.getStringForKey("name"), "Mia");
    }
}

// A save interrupted by a kill leaves its temporary file; the next start clears such files away
// and nothing else.
TEST_F(UserDefaultTest, StaleTemporaryFilesAreRemovedAtLoad) {
    UserDefault first(path);
    first.setIntegerForKey("global_hint", 1);
    ASSERT_TRUE(first.flush());
    // Both names carry six characters after "tmp-". In the next list "toolong" has seven, another
    // name belongs to a different store, and the last is a set-aside file, so all three must
    // survive.
    for (const char* stale : {"store.xml.tmp-a1B2c3", "store.xml.tmp-ZZZZZZ"}) dir.write(stale, "<plist");
    for (const char* other : {"store.xml.tmp-toolong", "other.xml.tmp-a1B2c3", "store.xml.corrupt-1"})
        dir.write(other, "keep");
    test::LogCapture logs;
    UserDefault store(path);
    EXPECT_EQ(store.getIntegerForKey("global_hint", -1), 1);
    EXPECT_TRUE(logs.contains("removed 2 temporary files"));
    std::vector<std::string> left = dir.entries();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"other.xml.tmp-a1B2c3", "store.xml", "store.xml.corrupt-1",
                                              "store.xml.tmp-toolong"}));
}

TEST_F(UserDefaultTest, FlushIfChangedWritesOnlyUnsavedValues) {
    UserDefault store(path);
    int flushes = 0;
    store.setObserver({}, [&] { ++flushes; });
    // With nothing changed the call succeeds without writing: no callback and no file.
    EXPECT_TRUE(store.flushIfChanged());
    EXPECT_EQ(flushes, 0);
    EXPECT_FALSE(std::filesystem::exists(path));
    store.setIntegerForKey("global_language", 2);
    EXPECT_TRUE(store.hasUnsavedChanges());
    EXPECT_TRUE(store.flushIfChanged());
    EXPECT_TRUE(store.flushIfChanged());
    EXPECT_EQ(flushes, 1);
    EXPECT_EQ(UserDefault(path).getIntegerForKey("global_language", -1), 2);
    // Removing a key counts as an unsaved change just as a set does, so the next call writes
    // again.
    store.removeKey("global_language");
    EXPECT_TRUE(store.flushIfChanged());
    EXPECT_EQ(flushes, 2);
    EXPECT_FALSE(UserDefault(path).hasKey("global_language"));
}

TEST_F(UserDefaultTest, SharedStoreUsesTheChosenFile) {
    UserDefault::setStoreFile(path);
    // The reference is fetched once and used again after the file is switched below, so
    // setStoreFile() must keep the same object and only reset its contents.
    UserDefault& shared = UserDefault::shared();
    EXPECT_EQ(shared.storeFile(), path);
    EXPECT_FALSE(shared.isLoaded());
    shared.setBoolForKey("is_played_auto_map_1", true);
    ASSERT_TRUE(shared.flush());
    EXPECT_TRUE(UserDefault(path).getBoolForKey("is_played_auto_map_1"));

    // Another file: nothing of the first one carries over.
    const std::string other = dir.file("nested/other.xml");
    UserDefault::setStoreFile(other);
    EXPECT_FALSE(shared.getBoolForKey("is_played_auto_map_1"));
    ASSERT_TRUE(shared.flush());  // creates the missing folder
    EXPECT_TRUE(PropertyList::readFile(other).isDictionary());
    // Leaves the shared store on a path without a file, so the keys set here do not reach later
    // users of it in this process.
    UserDefault::setStoreFile(dir.file("unused.xml"));
}

}  // namespace
}  // namespace mz
