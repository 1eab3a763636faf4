/*
 * Turns the names used by the app into paths on disk and reads whole files with a size limit.
 * Every lookup goes through candidates(), which cleans a relative path and lists the places to try
 * in order; fullPathForFilename picks one, and getContents opens and reads it. The string and byte
 * readers are thin layers over getContents. The asset root and resource directory are shared state
 * read at each lookup, so changing them affects later calls at once. The writable folder is
 * separate and takes no part in lookups.
 */
#include "platform/data/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/base/Log.h"

namespace mz {

namespace fs = std::filesystem;

namespace {

// An empty first part returns b unchanged rather than "/b", so with no asset root a relative path
// stays relative to the working directory.
std::string joinPath(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (a.back() == '/') return a + b;
    return a + "/" + b;
}

}  // namespace

FileUtils& FileUtils::shared() {
    static FileUtils instance;
    return instance;
}

void FileUtils::resetShared() {
    // Assigns over the one instance instead of replacing it, so references taken from shared()
    // earlier stay valid and see the cleared settings.
    shared() = FileUtils();
}

void FileUtils::setAssetRoot(const std::string& folder) {
    if (folder.empty()) {
        assetRoot_.clear();
        return;
    }
    std::error_code ec;
    fs::path p = fs::absolute(folder, ec);
    // Normalising works on the text alone, so the folder need not exist and symlinks are not
    // resolved. If the working directory cannot be determined, the folder is kept as given. A
    // trailing slash survives normalising and is stripped next, except for "/" itself.
    assetRoot_ = ec ? folder : p.lexically_normal().string();
    while (assetRoot_.size() > 1 && assetRoot_.back() == '/') assetRoot_.pop_back();
}

void FileUtils::setResourceDirectory(const std::string& name) {
    std::string norm;
    if (!normalizeRelative(name, norm)) {
        log("FileUtils: resource directory %s leaves the asset root; ignored", name.c_str());
        // A rejected name switches the resource directory off; the previous one does not stay in
        // force.
        norm.clear();
    }
    resourceDirectory_ = norm;
}

// Keeps a stack of components, with ".." popping the last one: "a/./b//../c" becomes "a/c", while
// "a/../../b" fails at the second "..". A leading slash is just an empty component and is dropped,
// so absolute paths must be sorted out beforehand.
bool FileUtils::normalizeRelative(const std::string& path, std::string& out) {
    std::vector<std::string> parts;
    std::size_t i = 0;
    // Using <= lets a path ending in '/' take one more pass with an empty component, which is
    // harmless; i moves past the end after the last component.
    while (i <= path.size()) {
        std::size_t j = path.find('/', i);
        if (j == std::string::npos) j = path.size();
        std::string part = path.substr(i, j - i);
        if (part == "..") {
            if (parts.empty()) {
                out.clear();
                return false;
            }
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(std::move(part));
        }
        i = j + 1;
    }
    out.clear();
    for (auto& p : parts) {
        if (!out.empty()) out += '/';
        out += p;
    }
    return true;
}

std::vector<std::string> FileUtils::candidates(const std::string& path) const {
    if (path.empty()) return {};
    if (isAbsolutePath(path)) return {path};
    std::string rel;
    if (!normalizeRelative(path, rel)) {
        log("FileUtils: rejected path %s: it leaves the asset root", path.c_str());
        return {};
    }
    // A path such as "." or "a/.." names the root folder itself, which is no file, so there is
    // nothing to try.
    if (rel.empty()) return {};
    std::vector<std::string> out;
    // The order of the list is the search order, so a file in the resource directory hides one of
    // the same name in the root.
    if (!resourceDirectory_.empty()) out.push_back(joinPath(joinPath(assetRoot_, resourceDirectory_), rel));
    out.push_back(joinPath(assetRoot_, rel));
    return out;
}

std::string FileUtils::fullPathForFilename(const std::string& path) const {
    auto list = candidates(path);
    if (list.empty()) return {};
    for (auto& c : list) {
        std::error_code ec;
        if (fs::is_regular_file(c, ec)) return c;
    }
    // With no file found the result is still a path, which gives getContents something to name in
    // its log line. A non-empty result therefore does not prove that the file exists; isFileExist
    // does that check.
    return list.front();
}

bool FileUtils::isFileExist(const std::string& path) const {
    for (auto& c : candidates(path)) {
        std::error_code ec;
        if (fs::is_regular_file(c, ec)) return true;
    }
    return false;
}

// out is emptied before path is used, so the two must not be the same string. On every failure out
// is left empty.
bool FileUtils::getContents(const std::string& path, std::string& out) const {
    out.clear();
    std::string full = fullPathForFilename(path);
    if (full.empty()) return false;
    // Opened without waiting (a FIFO in a file's place would block the open and every read for
    // good) and checked on the open descriptor, so a file swapped after the lookup is caught too.
    int fd = ::open(full.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            log("FileUtils: file %s not found", full.c_str());
        else
            log("FileUtils: cannot open %s (%s)", full.c_str(),
                std::error_code(errno, std::generic_category()).message().c_str());
        return false;
    }
    // Closes the descriptor on every return below, including the early failures.
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        log("FileUtils: file %s not found (not a regular file)", full.c_str());
        return false;
    }
    // Checked before out is resized, so an oversized file never costs its memory. A file of
    // exactly kMaxFileBytes is accepted.
    if (st.st_size < 0 || static_cast<std::uint64_t>(st.st_size) > kMaxFileBytes) {
        log("FileUtils: file %s is %lld bytes, more than the %llu a data file may have", full.c_str(),
            static_cast<long long>(st.st_size), static_cast<unsigned long long>(kMaxFileBytes));
        return false;
    }
    // A regular file never blocks; the flag only had to keep the open from waiting.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    out.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    char more[4096];
    while (true) {
        // Into the bytes the size promised, then on for whatever the file has grown since.
        bool intoOut = got < out.size();
        // For a file of 10 bytes that grows to 13, the first read fills out, the next puts 3 bytes
        // in the spare buffer to be appended, and a read of 0 ends the loop. A read may return
        // less than asked, hence the offset by got.
        ssize_t n = intoOut ? ::read(fd, out.data() + got, out.size() - got) : ::read(fd, more, sizeof more);
        // A signal interrupted the read before any data arrived; trying again loses nothing.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            log("FileUtils: cannot read %s (%s)", full.c_str(),
                std::error_code(errno, std::generic_category()).message().c_str());
            out.clear();
            return false;
        }
        if (n == 0) break;
        if (!intoOut) out.append(more, static_cast<std::size_t>(n));
        got += static_cast<std::size_t>(n);
        // The size check above saw only the size at opening, so a file that keeps growing has to
        // be stopped here.
        if (got > kMaxFileBytes) {
            log("FileUtils: file %s grew past the %llu bytes a data file may have", full.c_str(),
                static_cast<unsigned long long>(kMaxFileBytes));
            out.clear();
            return false;
        }
    }
    // If the file shrank after its size was taken, this cuts off the zero bytes that resize had
    // put in the unread tail.
    out.resize(got);
    return true;
}

// The result of getContents can be ignored because s is empty after a failure; an empty file looks
// the same to the caller.
std::string FileUtils::getStringFromFile(const std::string& path) const {
    std::string s;
    getContents(path, s);
    return s;
}

std::vector<std::uint8_t> FileUtils::getDataFromFile(const std::string& path) const {
    std::string s;
    if (!getContents(path, s)) return {};
    return std::vector<std::uint8_t>(s.begin(), s.end());
}

void FileUtils::setWritableDataFolder(const std::string& folder) {
    writableFolder_ = folder;
}

std::string FileUtils::writableDataFolder() const {
    std::string folder = writableFolder_;
    if (folder.empty()) {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        // Relative XDG values are to be ignored, by the base-directory rules.
        if (xdg && xdg[0] == '/')
            folder = joinPath(xdg, "mazegame");
        else if (home && home[0])
            folder = joinPath(joinPath(home, ".local/share"), "mazegame");
        else
            folder = "/tmp/mazegame";
    }
    // folder is never empty here, since each branch above fills it, so back() is valid.
    if (folder.back() != '/') folder += '/';
    std::error_code ec;
    // Runs on every call, and a folder that already exists is no error. When creation fails the
    // path is still returned, and the caller finds out on writing.
    fs::create_directories(folder, ec);
    if (ec) log("FileUtils: cannot create writable folder %s: %s", folder.c_str(), ec.message().c_str());
    return folder;
}

}  // namespace mz
