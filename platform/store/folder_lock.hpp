#pragma once
// One game per data folder: an advisory lock on "<stem>.lock" in it (the product's file stem), held for
// the life of the process (released by the system however the process ends).

#include <string>

namespace platform {

class FolderLock {
public:
    enum class Result { Taken, HeldByAnother, Unavailable };
    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Unavailable: the lock file cannot be made (a folder that cannot be
    // written holds nothing to protect); `why` says what happened.
    Result take(const std::string& folder, std::string& why);

private:
    int fd_ = -1;
};

}  // namespace platform
