/*
 * Claims a data folder by taking an exclusive flock, without waiting, on a lock file inside it;
 * the claim lasts as long as the descriptor in fd_ stays open.
 */
#include "platform/store/folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/product.hpp"

namespace platform {

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

FolderLock::Result FolderLock::take(const std::string& folder, std::string& why) {
    const std::string path = folder + "/" + productName(".lock");
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = path + ": " + std::strerror(errno);
        return Result::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close() may overwrite errno.
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            why = "another copy of the game is using the data folder " + folder;
            return Result::HeldByAnother;
        }
        why = path + ": " + std::strerror(err);
        return Result::Unavailable;
    }
    // An earlier lock is let go only once the new one is held, so a failed call leaves it in
    // place.
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    return Result::Taken;
}

}  // namespace platform
