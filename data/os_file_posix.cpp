#include "data/os_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <thread>

namespace osfile {

long CurrentProcessId() { return static_cast<long>(getpid()); }

int CreateNewFile(const std::string& path, bool& nameTaken) {
    // Permissions as for any new file: everyone may read unless the umask
    // says otherwise.
    const int handle = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    nameTaken = handle < 0 && errno == EEXIST;
    if (handle < 0) return -1;
    // A lock other processes can test: released by the system when the
    // process ends, however it ends.
    if (flock(handle, LOCK_EX | LOCK_NB) != 0) {
        close(handle);
        unlink(path.c_str());
        return -1;
    }
    return handle;
}

bool WriteAll(int handle, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(handle, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool SyncFile(int handle) {
    int result;
    do result = fsync(handle);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

bool CloseFile(int handle) {
    // After an interrupted close the descriptor is gone on Linux; do not close twice.
    return close(handle) == 0 || errno == EINTR;
}

bool SyncFolder(const std::string& folder) {
    const int handle = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) return false;
    int result;
    do result = fsync(handle);
    while (result != 0 && errno == EINTR);
    const bool unsupported = result != 0 && (errno == EINVAL || errno == ENOTSUP || errno == EROFS);
    close(handle);
    return result == 0 || unsupported;
}

bool RenameOver(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()) == 0; }

bool RemoveFile(const std::string& path) { return unlink(path.c_str()) == 0; }

std::FILE* OpenForReading(const std::string& path) { return std::fopen(path.c_str(), "rb"); }

bool IsAbandoned(const std::string& path, long ownerId) {
    // A process that still runs may be in the middle of its save. (A process
    // of another pid namespace is not seen here; its lock still is.)
    if (ownerId <= 0 || kill(static_cast<pid_t>(ownerId), 0) == 0 || errno != ESRCH) return false;
    const int handle = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (handle < 0) return false;
    struct stat info {};
    const bool abandoned = fstat(handle, &info) == 0 && S_ISREG(info.st_mode) && flock(handle, LOCK_EX | LOCK_NB) == 0;
    close(handle);
    return abandoned;
}

std::string LastErrorText() { return std::strerror(errno); }

int LockFile(const std::string& path, int patienceMs) {
    const int handle = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (handle < 0) return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(patienceMs);
    while (flock(handle, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline) {
            close(handle);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return handle;
}

void UnlockFile(int handle) {
    if (handle >= 0) close(handle);
}

}  // namespace osfile
