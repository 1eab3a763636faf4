#pragma once
// Replaces a file's contents so that a crash or a failed write never leaves it half written:
// the new bytes go to a temporary file in the same folder, are synced, and are then renamed
// over the old file (and the folder is synced so the rename itself survives a power cut).

#include <string>
#include <string_view>

namespace mz {

class AtomicFile {
public:
    // Creates missing parent folders. False, with a log line, when any step fails; the old file
    // is then untouched and no temporary file is left behind.
    static bool write(const std::string& path, std::string_view data);

    // Test hook: while set, every write fails after the data is synced and before the rename.
    static void setFailBeforeRename(bool fail);
};

}  // namespace mz
