// Files the library writes for the user (DESIGN section 8): a report's PDF today, the exports
// tomorrow. A regular file, or a path where nothing is yet, is written under a temporary name in
// the same folder, flushed to the disk and renamed over the target, so a failure never leaves a
// damaged file where a good one was; a link to it stays a link. Anything else that exists at the
// path (a device, a named pipe, a terminal, one of the process's open files such as /dev/stdout)
// is written straight into, as a shell redirection would: "/dev/stdout" works and "/dev/full"
// fails instead of being replaced by a regular file. Every write, flush and close
// is checked, and a failure says the system's reason ("No space left on device").
//
// A file the user may not write in place (write-protected, mode 0444) is refused with "Permission
// denied", as a redirection would refuse it, instead of being replaced; a file replaced keeps its
// mode, and its owner and group where the system allows. The temporary file is removed on
// SIGINT, SIGTERM and SIGHUP where the program installed termination.h's handlers, and one that a
// writer killed outright (SIGKILL, a power cut) left behind is removed by the next write to the
// same target: each writer holds a lock on its temporary file for as long as it lives.
#pragma once

#include <QIODevice>
#include <QString>
#include <string>
#include <vector>

#include "platform/io/termination.h"

namespace io {

class OutputFile final : public QIODevice {
  public:
    explicit OutputFile(QString path);
    // Without commit(), a temporary file is removed and the target stays as it was.
    ~OutputFile() override;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Opens the temporary file, or the target itself when it is not a regular file. Throws
    // std::runtime_error "cannot write PATH: REASON".
    void open();
    // Writes what is pending, syncs, closes and puts the file in place. Throws
    // std::runtime_error "cannot write PATH: REASON" with the first failure met since open().
    void commit();

    // A write has failed since open(); commit() will report it.
    bool failed() const { return error_ != 0; }
    bool isSequential() const override { return true; }

  protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

  private:
    void openTemporary(const std::string& pattern);
    void closeLock();
    bool flushBuffer();
    bool writeAll(const char* data, std::size_t size);
    void fail(int error);
    [[noreturn]] void raise(int error) const;
    void discard();

    QString path_;
    std::string target_;             // the path in the file system's encoding
    std::string resolved_;           // the target with its links followed
    RegisteredTemporary temporary_;  // none when writing straight into the target
    int fd_ = -1;
    int lock_ = -1;  // holds the temporary file's lock until it is renamed into place
    int error_ = 0;  // the first errno met since open()
    std::vector<char> buffer_;
};

}  // namespace io
