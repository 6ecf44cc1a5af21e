#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "data/os_file.h"

// The save path's system calls on Windows. Paths arrive as UTF-8 and reach
// the system as UTF-16. A new file is opened without sharing, so while its
// save runs no other process can open it, and a leftover is recognised by
// being openable that way once its process has ended. Handles are kernel
// handles, whose values always fit in 32 bits.
namespace osfile {

namespace {

std::wstring Wide(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int length =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    if (length <= 0) return {};  // not UTF-8: no such file
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
    return wide;
}

int ToInt(HANDLE handle) { return static_cast<int>(reinterpret_cast<std::intptr_t>(handle)); }
HANDLE ToHandle(int handle) { return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(handle)); }

}  // namespace

long CurrentProcessId() { return static_cast<long>(GetCurrentProcessId()); }

int CreateNewFile(const std::string& path, bool& nameTaken) {
    nameTaken = false;
    const std::wstring wide = Wide(path);
    if (wide.empty()) return -1;
    HANDLE file = CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        nameTaken = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
        return -1;
    }
    return ToInt(file);
}

bool WriteAll(int handle, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(ToHandle(handle), bytes.data(), chunk, &written, nullptr) || written == 0) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

bool SyncFile(int handle) { return FlushFileBuffers(ToHandle(handle)) != 0; }

bool CloseFile(int handle) { return CloseHandle(ToHandle(handle)) != 0; }

// Folders cannot be flushed on Windows; the write-through rename below
// carries the folder's change to the disk instead.
bool SyncFolder(const std::string&) { return true; }

// A target that someone has open (a reader of the same file, a virus
// scanner taking a look) cannot be replaced until they close it, which is
// usually a matter of milliseconds: the rename is tried again for about a
// second before the save counts as failed.
bool RenameOver(const std::string& from, const std::string& to) {
    constexpr int kAttempts = 50;
    constexpr DWORD kPauseMs = 20;
    const std::wstring wideFrom = Wide(from), wideTo = Wide(to);
    if (wideFrom.empty() || wideTo.empty()) return false;
    for (int attempt = 1;; ++attempt) {
        if (MoveFileExW(wideFrom.c_str(), wideTo.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        const DWORD error = GetLastError();
        const bool held =
            error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED || error == ERROR_LOCK_VIOLATION;
        if (!held || attempt == kAttempts) return false;
        Sleep(kPauseMs);
    }
}

bool RemoveFile(const std::string& path) {
    const std::wstring wide = Wide(path);
    return !wide.empty() && DeleteFileW(wide.c_str()) != 0;
}

std::FILE* OpenForReading(const std::string& path) {
    const std::wstring wide = Wide(path);
    return wide.empty() ? nullptr : _wfopen(wide.c_str(), L"rb");
}

bool IsAbandoned(const std::string& path, long ownerId) {
    if (ownerId <= 0 || ownerId > 0xFFFFFFFFL) return false;
    // A process that still runs (or one this process may not look at) may be
    // in the middle of its save.
    if (HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(ownerId))) {
        const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
        CloseHandle(process);
        if (running) return false;
    } else if (GetLastError() != ERROR_INVALID_PARAMETER) {
        return false;
    }
    const std::wstring wide = Wide(path);
    if (wide.empty()) return false;
    // Opened without sharing: fails while anyone holds the file.
    HANDLE file =
        CreateFileW(wide.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool regular = GetFileInformationByHandle(file, &info) &&
                         !(info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
    CloseHandle(file);
    return regular;
}

// The system's words for the last failed call ("There is not enough space on
// the disk"), without the line break Windows ends them with.
std::string LastErrorText() {
    const DWORD error = GetLastError();
    char* text = nullptr;
    const DWORD length =
        FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string words = length != 0 && text ? std::string(text, length) : "system error " + std::to_string(error);
    if (text) LocalFree(text);
    while (!words.empty() &&
           (words.back() == '\n' || words.back() == '\r' || words.back() == ' ' || words.back() == '.'))
        words.pop_back();
    return words;
}

// The lock file is opened shared, so that every copy of the game can open it,
// and locked with LockFileEx; the lock goes with the handle, or with the
// process however it ends.
int LockFile(const std::string& path, int patienceMs) {
    const std::wstring wide = Wide(path);
    if (wide.empty()) return -1;
    HANDLE file =
        CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return -1;
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(std::max(patienceMs, 0));
    for (;;) {
        OVERLAPPED whole{};
        if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole))
            return ToInt(file);
        if (GetLastError() != ERROR_LOCK_VIOLATION || GetTickCount64() >= deadline) {
            CloseHandle(file);
            return -1;
        }
        Sleep(5);
    }
}

void UnlockFile(int handle) {
    if (handle >= 0) CloseHandle(ToHandle(handle));
}

}  // namespace osfile
