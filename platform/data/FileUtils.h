#pragma once
// Finds and reads the app's data files. A relative path is looked up under the resource
// directory of the asset root first and then at the asset root itself; absolute paths are
// used as they are. Paths come from data files, so a relative path may not climb out of the
// folder it is looked up in.

#include <cstdint>
#include <string>
#include <vector>

namespace mz {

class FileUtils {
public:
    static FileUtils& shared();
    // Back to a fresh state (no asset root, no resource directory, default writable folder).
    static void resetShared();

    // The folder every relative path is looked up in; a relative folder is made absolute
    // against the current working directory. Empty: the current working directory.
    void setAssetRoot(const std::string& folder);
    const std::string& assetRoot() const { return assetRoot_; }
    // A folder name inside the asset root searched before the root ("iphone5"); empty: none.
    void setResourceDirectory(const std::string& name);
    const std::string& resourceDirectory() const { return resourceDirectory_; }

    // The first candidate that is an existing file; the first candidate when none is. Empty
    // (with a log line) for an empty path or one that would climb out of the asset root.
    std::string fullPathForFilename(const std::string& path) const;
    bool isFileExist(const std::string& path) const;

    // No data file of the app comes near this; a larger one is refused rather than read whole.
    static constexpr std::uint64_t kMaxFileBytes = 64ull << 20;

    // Whole contents; false (with a log line) when the file cannot be found or read, is not a
    // regular file (a folder, a FIFO: never waited for) or is larger than kMaxFileBytes.
    bool getContents(const std::string& path, std::string& out) const;
    // Empty when the file cannot be read.
    std::string getStringFromFile(const std::string& path) const;
    std::vector<std::uint8_t> getDataFromFile(const std::string& path) const;

    // Where the game may write (the store): $XDG_DATA_HOME/mazegame/, else
    // ~/.local/share/mazegame/, ending with '/'. Created on first use.
    std::string writableDataFolder() const;
    // Overrides that folder (hosts and tests); empty goes back to the default.
    void setWritableDataFolder(const std::string& folder);

    static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }
    // The relative path with "." and empty components dropped and ".." applied; false when a
    // ".." would leave the starting folder.
    static bool normalizeRelative(const std::string& path, std::string& out);

private:
    std::vector<std::string> candidates(const std::string& path) const;

    std::string assetRoot_;
    std::string resourceDirectory_;
    std::string writableFolder_;
};

}  // namespace mz
