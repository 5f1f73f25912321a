// The file layer under every SQLite connection. Part of platform/db's SQLite backend (DESIGN
// section 3).
#include "platform/db/sqlite/file_layer.h"

#include <sqlite3.h>

#include <cstddef>
#include <cstring>

namespace db::sqlite {
namespace {

// Appended to the system layer's file: the file's methods with the write replaced, and the
// system's methods it passes on to.
struct Extra {
    // The open file's pMethods points at this member, so the table lives exactly as long as the
    // file's own buffer.
    sqlite3_io_methods methods;
    const sqlite3_io_methods* system;
    bool temporary;
};

enum class FullWrite { kNone, kDatabase, kTemporary };
// A write that succeeds leaves this as it is; only another full write or takeFullTemporaryWrite
// changes it.
thread_local FullWrite lastFullWrite = FullWrite::kNone;

sqlite3_vfs* systemLayer();

int extraOffset() {
    const int size = systemLayer()->szOsFile;
    constexpr int align = alignof(Extra);
    // Rounded up so that Extra is aligned: with an alignment of 8, a size of 124 gives 131 / 8 * 8
    // = 128, while 120 stays 120.
    return (size + align - 1) / align * align;
}

Extra* extraOf(sqlite3_file* file) {
    return reinterpret_cast<Extra*>(reinterpret_cast<char*>(file) + extraOffset());
}

int write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    const Extra* extra = extraOf(file);
    const int rc = extra->system->xWrite(file, data, amount, offset);
    if (rc == SQLITE_FULL)
        lastFullWrite = extra->temporary ? FullWrite::kTemporary : FullWrite::kDatabase;
    return rc;
}

// SQLite names no file it keeps in the temporary folder: the system layer makes up the name.
bool isTemporary(const char* name, int flags) {
    constexpr int kTemporaryKinds = SQLITE_OPEN_TEMP_DB | SQLITE_OPEN_TEMP_JOURNAL |
                                    SQLITE_OPEN_TRANSIENT_DB | SQLITE_OPEN_SUBJOURNAL;
    return name == nullptr || (flags & kTemporaryKinds) != 0;
}

int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    sqlite3_vfs* system = systemLayer();
    const int rc = system->xOpen(system, name, file, flags, outFlags);
    // A file without methods was not opened, so there is no table to copy.
    if (rc != SQLITE_OK || file->pMethods == nullptr) return rc;
    Extra* extra = extraOf(file);
    extra->system = file->pMethods;
    // The whole table is copied, so every method but xWrite goes straight to the system's.
    extra->methods = *file->pMethods;
    extra->methods.xWrite = write;
    extra->temporary = isTemporary(name, flags);
    // Must come last: the lines above still read the system's table through pMethods.
    file->pMethods = &extra->methods;
    return rc;
}

sqlite3_vfs* systemLayer() {
    static sqlite3_vfs* const system = sqlite3_vfs_find(nullptr);
    return system;
}

sqlite3_vfs* registered() {
    static sqlite3_vfs* const layer = [] {
        // Static because SQLite keeps the pointer after registration.
        static sqlite3_vfs ours = *systemLayer();
        ours.zName = "palletdb";
        ours.pNext = nullptr;
        // SQLite allocates this many bytes for each file, which makes the room extraOf reaches
        // into.
        ours.szOsFile = extraOffset() + static_cast<int>(sizeof(Extra));
        ours.xOpen = open;
        // The 0 keeps the system's layer as the default; a connection gets this one by name.
        sqlite3_vfs_register(&ours, 0);
        return &ours;
    }();
    return layer;
}

}  // namespace

const char* fileLayer() {
    return registered()->zName;
}

bool takeFullTemporaryWrite() {
    const bool temporary = lastFullWrite == FullWrite::kTemporary;
    lastFullWrite = FullWrite::kNone;
    return temporary;
}

std::string temporaryFolder(sqlite3* db) {
    char* name = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_TEMPFILENAME, &name) != SQLITE_OK || !name)
        return {};
    std::string folder(name);
    sqlite3_free(name);
    const auto slash = folder.rfind('/');
    // "/var/tmp/x" gives "/var/tmp"; for "/x" the slash is at 0, and a length of 1 keeps the root
    // "/".
    return slash == std::string::npos ? std::string() : folder.substr(0, slash ? slash : 1);
}

}  // namespace db::sqlite
