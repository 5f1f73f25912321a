// Standard output of pallet-report: what was written to it is checked before a command says it
// is done, so output lost on a full disk or a closed pipe is an error with its reason, not a
// silent success. std::cout writes through a buffer of its own straight to descriptor 1, which
// keeps the reason of the first refused write (the C library's buffer would lose it).
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <streambuf>

#include "commands.h"

namespace {

class DescriptorBuffer final : public std::streambuf {
  public:
    DescriptorBuffer() { setp(buffer_, buffer_ + sizeof buffer_); }
    int error() const { return error_; }

  protected:
    int_type overflow(int_type c) override {
        if (!drain()) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return drain() ? 0 : -1; }

  private:
    bool drain() {
        const char* data = pbase();
        auto size = static_cast<std::size_t>(pptr() - pbase());
        setp(buffer_, buffer_ + sizeof buffer_);
        while (size > 0 && error_ == 0) {
            const ssize_t done = ::write(STDOUT_FILENO, data, size);
            if (done < 0 && errno == EINTR) continue;
            if (done < 0) {
                error_ = errno;
                break;
            }
            data += done;
            size -= static_cast<std::size_t>(done);
        }
        return error_ == 0;
    }

    char buffer_[1 << 16];
    int error_ = 0;  // the first refused write's errno
};

// Never destroyed: std::cout may still flush into it while the program ends.
DescriptorBuffer& standardOutput() {
    static auto* buffer = new DescriptorBuffer;
    return *buffer;
}

}  // namespace

void useCheckedStandardOutput() {
    std::cout.rdbuf(&standardOutput());
}

void checkStandardOutput() {
    std::cout.flush();
    const int error = standardOutput().error();
    if (error == 0 && std::cout.good()) return;
    throw std::runtime_error(std::string("cannot write standard output: ") +
                             std::strerror(error != 0 ? error : EIO));
}
