/*
 * Writes the content to a temporary file beside the target and renames it over the target once
 * writing and closing have succeeded. A failure after creation removes the temporary file.
 */
#include "platform/core/owned_file.hpp"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

bool writeOwnedFile(const std::string& path, std::string_view content, std::string* why) {
    auto fail = [&](const char* what) {
        if (why) *why = std::string(what) + ": " + std::strerror(errno);
        return false;
    };
    // mkstemp opens with O_CREAT | O_EXCL: the name it picks was free, and is no link.
    std::string temp = path + ".new-XXXXXX";
    // Fills in the X's inside temp itself, so the later unlink and rename use the real name.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return fail("cannot create a temporary file");
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // close and unlink may change errno, which fail() reads, so it is kept and put back. A
            // write of 0 bytes may leave it 0, hence EIO.
            const int err = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            errno = err ? err : EIO;
            return fail("cannot write");
        }
        // A write may be partial: after 6 of 10 bytes, the next starts at 6 with 4 left.
        done += static_cast<std::size_t>(n);
    }
    ::fchmod(fd, 0644);
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        errno = err;
        return fail("cannot write");
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        errno = err;
        return fail("cannot put it in place");
    }
    return true;
}

}  // namespace platform
