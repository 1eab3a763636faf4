/*
 * Carries a write through folder creation, temporary file, data, sync, close and rename, in that
 * order. The first failure after the temporary file exists is remembered by name, so that one
 * place removes the file and logs the reason. The folder is synced last because that sync has to
 * cover the rename.
 */
#include "platform/data/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/base/Log.h"

namespace mz {

namespace {

bool g_failBeforeRename = false;

bool writeAll(int fd, std::string_view data) {
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // The system may accept fewer bytes than asked: if 60 of 100 are taken, the next call
        // starts at offset 60 with 40 left.
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

void AtomicFile::setFailBeforeRename(bool fail) {
    g_failBeforeRename = fail;
}

bool AtomicFile::write(const std::string& path, std::string_view data) {
    if (path.empty()) {
        log("AtomicFile: no file name given");
        return false;
    }
    namespace fs = std::filesystem;
    fs::path folder = fs::path(path).parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        log("AtomicFile: cannot create folder %s: %s", folder.c_str(), ec.message().c_str());
        return false;
    }

    // The same folder normally means the same file system, which rename needs to replace the
    // target in one step.
    std::string tmpl = path + ".tmp-XXXXXX";
    std::vector<char> tmpName(tmpl.begin(), tmpl.end());
    tmpName.push_back('\0');
    int fd = ::mkstemp(tmpName.data());
    if (fd < 0) {
        log("AtomicFile: cannot create a temporary file for %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    // mkstemp makes the file private; give it the permissions a plain new file would get.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);

    const char* failed = nullptr;
    if (!writeAll(fd, data))
        failed = "write";
    else if (::fsync(fd) != 0)
        failed = "fsync";
    // Saved before close(), which may overwrite errno.
    int err = errno;
    if (::close(fd) != 0 && !failed) {
        failed = "close";
        err = errno;
    }
    if (!failed && g_failBeforeRename) {
        failed = "rename (injected failure)";
        err = EIO;
    }
    if (!failed && std::rename(tmpName.data(), path.c_str()) != 0) {
        failed = "rename";
        err = errno;
    }
    if (failed) {
        ::unlink(tmpName.data());
        log("AtomicFile: cannot write %s: %s failed: %s", path.c_str(), failed, std::strerror(err));
        return false;
    }

    // The new contents are already in place, so failing to open or sync the folder still returns
    // true.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace mz
