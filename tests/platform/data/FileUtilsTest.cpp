/*
 * Tests how FileUtils finds, reads and places files, using a real folder tree in a temporary
 * directory. The fixture sets an asset root and a resource directory below it on the shared
 * instance, and the tests then ask for paths, existence and contents. The last test leaves the
 * assets aside and checks which folder is chosen for writable data, for which it changes
 * environment variables.
 */
#include "platform/data/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "tests/platform/data/DataTestSupport.h"

namespace mz {
namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The instance is shared by the whole process, so settings from an earlier test would
        // otherwise carry over. TearDown resets it again before the temporary folder is removed.
        FileUtils::resetShared();
        root = dir.file("root");
        // a.png lies in both places with different contents, b.png only in the root and c.png only
        // in the resource directory, so each result shows which place was searched.
        dir.write("root/iphone5/a.png", "res-a");
        dir.write("root/a.png", "root-a");
        dir.write("root/b.png", "root-b");
        dir.write("root/iphone5/c.png", "res-c");
        dir.write("root/iphone5/Lite/en.lproj/SoundEffects/bg.mp3", "music");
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
    // A name found nowhere still gives a path, the one in the resource directory. In
    // "./x/../a.png" the folder x does not exist, so the dots have to be resolved in the text and
    // not on disk.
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

    // Lookups now go straight to the root: a.png gives the root's copy, and c.png, which lies only
    // under iphone5, is no longer found.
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
    // The last path would end inside the root again, but it is refused because it leaves the root
    // on the way.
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
    // The length is given because the data starts with a zero byte, at which a plain C string
    // would end.
    dir.write("root/bin.dat", std::string("\0\x01\xff", 3));
    EXPECT_EQ(fu().getDataFromFile("bin.dat"), (std::vector<std::uint8_t>{0, 1, 255}));

    test::LogCapture logs;
    // Filled beforehand to show that a failed read clears the output instead of leaving old text
    // in it.
    std::string out = "stale";
    EXPECT_FALSE(fu().getContents("nothing.txt", out));
    EXPECT_EQ(out, "");
    EXPECT_TRUE(fu().getDataFromFile("nothing.txt").empty());
    EXPECT_TRUE(logs.contains("nothing.txt"));
}

TEST_F(FileUtilsTest, WritableFolderFollowsXdgDataHome) {
    // Returns a copy, since the setenv calls below may invalidate the pointer from getenv, and
    // tells an unset variable from an empty one.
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
    EXPECT_EQ(fu().writableDataFolder(), dir.file("xdg") + "/mazegame/");
    // Nothing in the test made this folder, so asking for the path also creates it.
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("xdg/mazegame")));

    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    ::setenv("HOME", dir.file("home").c_str(), 1);
    // A relative XDG_DATA_HOME is passed over, and the folder is built from HOME instead.
    EXPECT_EQ(fu().writableDataFolder(), dir.file("home") + "/.local/share/mazegame/");

    // A folder set explicitly wins over both variables and gets the closing slash as well.
    fu().setWritableDataFolder(dir.file("chosen"));
    EXPECT_EQ(fu().writableDataFolder(), dir.file("chosen") + "/");

    // The checks above are EXPECTs, which do not end the test on failure, so the variables are
    // restored even then.
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
}

}  // namespace
}  // namespace mz
