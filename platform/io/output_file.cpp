// Files the library writes for the user (DESIGN section 8).
#include "platform/io/output_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <libgen.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace io {

namespace {

constexpr std::size_t kBufferSize = 1 << 16;

std::string folderOf(const std::string& path) {
    std::string copy = path;
    return dirname(copy.data());
}

std::string nameOf(const std::string& path) {
    std::string copy = path;
    return basename(copy.data());
}

// The permissions a new file gets from the process's umask, as open(2) would give it.
mode_t newFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Syncing a pipe, a terminal or a device that keeps no data is not a failure.
bool syncFailed(int fd) {
    if (fsync(fd) == 0) return false;
    return errno != EINVAL && errno != EROFS && errno != ENOTSUP;
}

// Whether the path, or a link on the way to its file, is one of the process's open files
// (/dev/stdout, /dev/fd/1, /proc/self/fd/1): it names whatever the caller redirected there, and
// replacing the file behind it would not write where the caller asked.
bool namesAnOpenFile(std::string path) {
    for (int links = 0; links < 40; ++links) {
        if (path.rfind("/proc/", 0) == 0 || path.rfind("/dev/fd/", 0) == 0) return true;
        char next[4096];
        const ssize_t length = readlink(path.c_str(), next, sizeof next - 1);
        if (length < 0) return false;
        const std::string link(next, static_cast<std::size_t>(length));
        path = link.front() == '/' ? link : folderOf(path) + '/' + link;
    }
    return false;
}

// Whether `entry` is one of the temporary names of the file `name`: "." NAME "." and the six
// letters or digits mkostemp(3) chose.
bool isTemporaryOf(std::string_view entry, std::string_view name) {
    if (entry.size() != name.size() + 8 || entry.front() != '.' ||
        entry.substr(1, name.size()) != name || entry[name.size() + 1] != '.') {
        return false;
    }
    return std::all_of(entry.end() - 6, entry.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
}

// Removes the temporary files of the target `name` in `folder` whose writers are gone (killed,
// or the machine stopped under them). A writer holds a lock on its temporary file from the
// moment it exists until it is renamed into place, and the system lets go of the lock however
// the writer ends: a file whose lock can be taken has no writer. Only the user's own regular
// files are touched, and only where the file system keeps locks; a file left by a writer that
// took no lock (an earlier version of this code) is a stale one too.
void removeStaleTemporaries(const std::string& folder, const std::string& name) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    const int at = dirfd(dir);
    while (const dirent* entry = readdir(dir)) {
        if (!isTemporaryOf(entry->d_name, name)) continue;
        const int fd = openat(at, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat opened {};
        struct stat named {};
        // The name must still be the file locked: a writer may have renamed it meanwhile.
        if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == geteuid() &&
            flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            fstatat(at, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) {
            unlinkat(at, entry->d_name, 0);
        }
        ::close(fd);
    }
    closedir(dir);
}

// The file replaced keeps its owner and group where the system allows it: the owner when the
// writer may give files away (root), the group when the writer is one of its members.
void keepOwnerAndGroup(int fd, const struct stat& existing) {
    if (fchown(fd, existing.st_uid, existing.st_gid) == 0) return;
    if (fchown(fd, static_cast<uid_t>(-1), existing.st_gid) == 0) return;
    // Neither: the new file is the writer's, in the writer's group.
}

}  // namespace

OutputFile::OutputFile(QString path)
    : path_(std::move(path)), target_(QFile::encodeName(path_).toStdString()) {}

OutputFile::~OutputFile() {
    discard();
}

void OutputFile::open() {
    // A link is followed: the file it points to is the one replaced, and the link stays.
    if (char* real = realpath(target_.c_str(), nullptr)) {
        resolved_ = real;
        std::free(real);
    } else {
        resolved_ = target_;
    }
    struct stat existing {};
    const bool exists = stat(resolved_.c_str(), &existing) == 0;
    if (exists && (!S_ISREG(existing.st_mode) || namesAnOpenFile(target_))) {
        const int truncate = S_ISREG(existing.st_mode) ? O_TRUNC : 0;
        fd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | truncate);
        if (fd_ < 0) raise(errno);
    } else {
        // Replaced, never written in place: what the user may not write in place (a
        // write-protected file) is refused as a shell redirection would refuse it.
        if (exists && faccessat(AT_FDCWD, resolved_.c_str(), W_OK, AT_EACCESS) != 0) raise(errno);
        removeStaleTemporaries(folderOf(resolved_), nameOf(resolved_));
        openTemporary(folderOf(resolved_) + "/." + nameOf(resolved_) + ".XXXXXX");
        if (exists) keepOwnerAndGroup(fd_, existing);
        const mode_t mode = exists ? existing.st_mode & 07777 : newFileMode();
        if (fchmod(fd_, mode) != 0) {
            const int error = errno;
            discard();
            raise(error);
        }
    }
    buffer_.reserve(kBufferSize);
    error_ = 0;
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

void OutputFile::openTemporary(const std::string& pattern) {
    // A cleaner may take the lock of a file just made before its writer does, and remove it.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int fd = temporary_.create(pattern, O_CLOEXEC);
        if (fd < 0) raise(errno);
        struct stat made {};
        const bool locked = flock(fd, LOCK_EX | LOCK_NB) == 0;
        const bool noLocks = !locked && errno != EWOULDBLOCK;
        if (noLocks || (locked && fstat(fd, &made) == 0 && made.st_nlink > 0)) {
            // The lock is held by a second descriptor until the file is renamed into place,
            // after the first one is closed and its failure seen.
            lock_ = locked ? fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
            fd_ = fd;
            return;
        }
        unlink(temporary_.name().c_str());
        temporary_.release();
        ::close(fd);
    }
    raise(EAGAIN);
}

void OutputFile::commit() {
    if (fd_ < 0) raise(error_ != 0 ? error_ : EBADF);
    if (error_ == 0) flushBuffer();
    if (error_ == 0 && syncFailed(fd_)) fail(errno);
    if (::close(fd_) != 0 && error_ == 0) fail(errno);
    fd_ = -1;
    QIODevice::close();
    if (error_ == 0 && !temporary_.name().empty()) {
        if (std::rename(temporary_.name().c_str(), resolved_.c_str()) != 0) {
            fail(errno);
        } else {
            temporary_.release();
            closeLock();
            // The rename itself reaches the disk with its folder.
            const int folder =
                ::open(folderOf(resolved_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (folder >= 0) {
                fsync(folder);
                ::close(folder);
            }
        }
    }
    if (error_ != 0) {
        const int error = error_;
        discard();
        raise(error);
    }
}

qint64 OutputFile::readData(char*, qint64) {
    return -1;
}

qint64 OutputFile::writeData(const char* data, qint64 size) {
    if (error_ != 0 || fd_ < 0) return -1;
    const auto length = static_cast<std::size_t>(size);
    if (buffer_.size() + length > kBufferSize && !flushBuffer()) return -1;
    if (length >= kBufferSize) return writeAll(data, length) ? size : -1;
    buffer_.insert(buffer_.end(), data, data + length);
    return size;
}

bool OutputFile::flushBuffer() {
    const bool written = writeAll(buffer_.data(), buffer_.size());
    buffer_.clear();
    return written;
}

bool OutputFile::writeAll(const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t done = ::write(fd_, data, size);
        if (done < 0) {
            if (errno == EINTR) continue;
            fail(errno);
            return false;
        }
        data += done;
        size -= static_cast<std::size_t>(done);
    }
    return true;
}

void OutputFile::fail(int error) {
    if (error_ == 0) error_ = error;
    setErrorString(QString::fromLocal8Bit(std::strerror(error)));
}

void OutputFile::raise(int error) const {
    throw std::runtime_error("cannot write " + path_.toStdString() + ": " + std::strerror(error));
}

void OutputFile::discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.name().empty()) {
        std::remove(temporary_.name().c_str());
        temporary_.release();
    }
    closeLock();
    if (isOpen()) QIODevice::close();
}

void OutputFile::closeLock() {
    if (lock_ >= 0) ::close(lock_);
    lock_ = -1;
}

}  // namespace io
