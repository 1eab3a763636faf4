/*
 * Checks how the shared FileUtils turns names into paths, reads files and picks the writable
 * folder, using real files in a temporary folder. SetUp plants files of the same name in the asset
 * root and in its resource directory, with contents that tell which copy was read. It then points
 * the shared instance at them. The tests cover search order, names that climb out of the root,
 * things that are no data file, and the environment variables behind the writable folder.
 */
#include "platform/data/FileUtils.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "tests/platform/data/DataTestSupport.h"

namespace mz {
namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The instance is shared by the whole process, so it is reset before and after each test;
        // settings from one test would otherwise leak into the next.
        FileUtils::resetShared();
        root = dir.file("root");
        dir.write("root/iphone5/a.png", "res-a");
        dir.write("root/a.png", "root-a");
        dir.write("root/b.png", "root-b");
        dir.write("root/iphone5/c.png", "res-c");
        dir.write("root/iphone5/Lite/en.lproj/SoundEffects/bg.mp3", "music");
        // Lies beside the root, not in it: reachable by absolute path, and the target of the
        // climbing names further down.
        dir.write("secret.txt", "outside the root");
        std::filesystem::create_directories(dir.file("root/folder"));
        fu().setAssetRoot(root);
        fu().setResourceDirectory("iphone5");
    }
    void TearDown() override { FileUtils::resetShared(); }
    static FileUtils& fu() { return FileUtils::shared(); }

    test::TempDir dir;
    std::string root;
};

TEST_F(FileUtilsTest, LooksInResourceDirectoryFirstThenRoot) {
    struct Case {
        std::string path;
        std::string expected;  // relative to root
        bool exists;
    };
    // No folder x exists, so "./x/../a.png" resolves only if the dots are worked out on the text
    // of the path.
    const Case cases[] = {
        {"a.png", "iphone5/a.png", true},
        {"b.png", "b.png", true},
        {"c.png", "iphone5/c.png", true},
        {"missing.png", "iphone5/missing.png", false},  // the first candidate
        {"./x/../a.png", "iphone5/a.png", true},
        {"iphone5/Lite/en.lproj/SoundEffects/bg.mp3", "iphone5/Lite/en.lproj/SoundEffects/bg.mp3", true},
        {"folder", "iphone5/folder", false},  // folders are not files
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(fu().fullPathForFilename(c.path), root + "/" + c.expected);
        EXPECT_EQ(fu().isFileExist(c.path), c.exists);
    }
    EXPECT_EQ(fu().getStringFromFile("a.png"), "res-a");
    EXPECT_EQ(fu().getStringFromFile("b.png"), "root-b");

    // Without a resource directory only the root is searched. a.png was found in iphone5 a moment
    // ago, so an answer remembered from then would fail here.
    fu().setResourceDirectory("");
    EXPECT_EQ(fu().fullPathForFilename("a.png"), root + "/a.png");
    EXPECT_FALSE(fu().isFileExist("c.png"));
}

TEST_F(FileUtilsTest, AbsolutePathsAreUsedAsTheyAre) {
    const std::string secret = dir.file("secret.txt");
    EXPECT_EQ(fu().fullPathForFilename(secret), secret);
    EXPECT_TRUE(fu().isFileExist(secret));
    EXPECT_EQ(fu().getStringFromFile(secret), "outside the root");
}

TEST_F(FileUtilsTest, RelativePathsCannotLeaveTheRoot) {
    // The last name ends inside the root again but steps out on the way, and is refused too. In
    // "x/../../secret.txt" the first pair of dots cancels x and the second leaves the root.
    for (const char* path :
         {"../secret.txt", "x/../../secret.txt", "iphone5/../../secret.txt", "..", "./../root/a.png"}) {
        SCOPED_TRACE(path);
        test::LogCapture logs;
        EXPECT_FALSE(fu().isFileExist(path));
        EXPECT_EQ(fu().fullPathForFilename(path), "");
        EXPECT_EQ(fu().getStringFromFile(path), "");
        EXPECT_TRUE(logs.contains(path, "leaves the asset root"));
    }
    EXPECT_FALSE(fu().isFileExist(""));
}

TEST_F(FileUtilsTest, ReadsBytesAndReportsMissingFiles) {
    // The length is given because the literal starts with a zero byte and would otherwise make an
    // empty string.
    dir.write("root/bin.dat", std::string("\0\x01\xff", 3));
    EXPECT_EQ(fu().getDataFromFile("bin.dat"), (std::vector<std::uint8_t>{0, 1, 255}));

    test::LogCapture logs;
    // Filled beforehand to show that a failed read empties the output instead of leaving old
    // contents.
    std::string out = "stale";
    EXPECT_FALSE(fu().getContents("nothing.txt", out));
    EXPECT_EQ(out, "");
    EXPECT_TRUE(fu().getDataFromFile("nothing.txt").empty());
    EXPECT_TRUE(logs.contains("nothing.txt"));
}

// Only regular files of a data file's size are read: a folder, a FIFO (which would block the
// reader until someone writes) or an oversized file give false with a log line at once.
TEST_F(FileUtilsTest, RefusesWhatIsNoDataFile) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* logLine;
    };
    const Case cases[] = {
        {"folder", [](const std::string& p) { std::filesystem::create_directory(p); }, "not a regular file"},
        {"fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
        {"oversized",
         [](const std::string& p) {
             // The file has to exist before resize_file can stretch it.
             std::ofstream(p).put('x');
             std::filesystem::resize_file(p, FileUtils::kMaxFileBytes + 1);  // sparse: costs no disk
         },
         "more than the"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string full = dir.file(std::string("root/") + c.name);
        c.make(full);
        // By its full path (as a picture read again is) and by its name under the asset root.
        for (const std::string& asked : {full, std::string(c.name)}) {
            test::LogCapture logs;
            std::string out = "stale";
            EXPECT_FALSE(fu().getContents(asked, out)) << asked;
            EXPECT_EQ(out, "");
            // By full path the log must name the reason; by bare name a FileUtils line about the
            // file is enough.
            EXPECT_TRUE(logs.contains(c.name, asked == full ? c.logLine : "FileUtils")) << asked;
        }
    }
    // Exactly at the limit is still a data file.
    const std::string atLimit = dir.file("root/at-limit");
    std::ofstream(atLimit).put('x');
    std::filesystem::resize_file(atLimit, FileUtils::kMaxFileBytes);
    std::string out;
    // The limit is inclusive: kMaxFileBytes is read whole, one byte more is refused above.
    EXPECT_TRUE(fu().getContents("at-limit", out));
    EXPECT_EQ(out.size(), FileUtils::kMaxFileBytes);
}

TEST_F(FileUtilsTest, WritableFolderFollowsXdgDataHome) {
    // Copies the value, and keeps an unset variable apart from an empty one so that restore can
    // put back either state.
    auto saved = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v)
            ::setenv(name, v->c_str(), 1);
        else
            ::unsetenv(name);
    };
    const auto xdg = saved("XDG_DATA_HOME"), home = saved("HOME");

    ::setenv("XDG_DATA_HOME", dir.file("xdg").c_str(), 1);
    // Asking for the folder also creates it, as the next check shows.
    EXPECT_EQ(fu().writableDataFolder(), dir.file("xdg") + "/mazegame/");
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("xdg/mazegame")));

    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    ::setenv("HOME", dir.file("home").c_str(), 1);
    // A relative XDG_DATA_HOME is passed over, and the path is built from HOME instead.
    EXPECT_EQ(fu().writableDataFolder(), dir.file("home") + "/.local/share/mazegame/");

    // A folder set by hand wins over both variables, and the closing slash is added to it.
    fu().setWritableDataFolder(dir.file("chosen"));
    EXPECT_EQ(fu().writableDataFolder(), dir.file("chosen") + "/");

    // Reached even after a failed check, since the test uses EXPECT throughout and no ASSERT that
    // would return early.
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
}

}  // namespace
}  // namespace mz
