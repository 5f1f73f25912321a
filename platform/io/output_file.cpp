// Files the library writes for the user (DESIGN section 8).
#include "platform/io/output_file.h"

#include <fcntl.h>
#include <libgen.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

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
        std::string pattern = folderOf(resolved_) + "/." + nameOf(resolved_) + ".XXXXXX";
        fd_ = mkostemp(pattern.data(), O_CLOEXEC);
        if (fd_ < 0) raise(errno);
        temporary_ = pattern;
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

void OutputFile::commit() {
    if (fd_ < 0) raise(error_ != 0 ? error_ : EBADF);
    if (error_ == 0) flushBuffer();
    if (error_ == 0 && syncFailed(fd_)) fail(errno);
    if (::close(fd_) != 0 && error_ == 0) fail(errno);
    fd_ = -1;
    QIODevice::close();
    if (error_ == 0 && !temporary_.empty()) {
        if (std::rename(temporary_.c_str(), resolved_.c_str()) != 0) {
            fail(errno);
        } else {
            temporary_.clear();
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
    if (!temporary_.empty()) {
        std::remove(temporary_.c_str());
        temporary_.clear();
    }
    if (isOpen()) QIODevice::close();
}

}  // namespace io
