#include "data/file_io.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

#include "data/os_file.h"

namespace fs = std::filesystem;

namespace {

// Temporary names are "<target>" + kSaveMark + "<process id>-" + a suffix of
// kSuffixLength letters or digits.
constexpr std::string_view kSaveMark = ".qfsave-";
constexpr std::size_t kSuffixLength = 6;
constexpr std::string_view kSuffixAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// Longest process id taken from a name (ten digits hold every 32-bit id).
constexpr std::size_t kMaxIdDigits = 10;
// New suffixes tried when the name is taken (only by another thread's save:
// other processes have other ids).
constexpr int kNameAttempts = 16;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The process id makes names unique between processes; the suffix between
// saves of one process. It need not be unpredictable, since the file is made
// only if the name is free.
std::string RandomSuffix(std::minstd_rand& random) {
    std::string suffix;
    for (std::size_t i = 0; i < kSuffixLength; ++i) suffix += kSuffixAlphabet[random() % kSuffixAlphabet.size()];
    return suffix;
}

// Paths are UTF-8 text; the path objects convert to the system's own form.
fs::path PathFromUtf8(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }
std::string Utf8FromPath(const fs::path& path) {
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

// Removes what killed saves of `name` left in `folder`. Anything whose name
// does not have the exact form, or whose process may still be writing it,
// stays.
void RemoveLeftovers(const std::string& folder, std::string_view name) {
    std::error_code error;
    for (fs::directory_iterator entry(PathFromUtf8(folder), error), end; !error && entry != end;
         entry.increment(error)) {
        long ownerId = 0;
        if (!IsTemporaryNameFor(Utf8FromPath(entry->path().filename()), name, ownerId)) continue;
        const std::string leftover = Utf8FromPath(entry->path());
        if (osfile::IsAbandoned(leftover, ownerId)) osfile::RemoveFile(leftover);
    }
}

}  // namespace

FileRead ReadFileBounded(const std::string& path, std::string& bytes, std::size_t limit) {
    // A regular file that is plainly too large is refused without reading it.
    std::error_code error;
    const fs::path where = PathFromUtf8(path);
    if (fs::is_regular_file(where, error) && fs::file_size(where, error) > limit && !error) return FileRead::kTooLarge;
    errno = 0;
    std::FILE* file = osfile::OpenForReading(path);
    if (!file) return errno == ENOENT ? FileRead::kMissing : FileRead::kUnreadable;
    std::string read;
    char chunk[16384];
    std::size_t got;
    // Devices and pipes have no size to tell: at most limit + 1 bytes are
    // taken from them, and the last one only shows that the limit was passed.
    while (read.size() <= limit &&
           (got = std::fread(chunk, 1, std::min(sizeof chunk, limit + 1 - read.size()), file)) > 0)
        read.append(chunk, got);
    // A folder opens on some systems and fails only when read.
    const bool failed = std::ferror(file);
    std::fclose(file);
    if (failed) return FileRead::kUnreadable;
    if (read.size() > limit) return FileRead::kTooLarge;
    bytes = std::move(read);
    return FileRead::kRead;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::size_t limit) {
    return ReadFileBounded(path, bytes, limit) == FileRead::kRead;
}

std::string FollowLinks(const std::string& path) {
    constexpr int kMaxLinks = 40;  // as the system's own limit for one path
    fs::path current = PathFromUtf8(path);
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(current, error)) || error) return Utf8FromPath(current);
        const fs::path target = fs::read_symlink(current, error);
        if (error) return path;
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return path;
}

bool IsTemporaryNameFor(std::string_view entry, std::string_view target, long& ownerId) {
    if (target.empty() || entry.size() <= target.size() + kSaveMark.size()) return false;
    if (entry.substr(0, target.size()) != target || entry.substr(target.size(), kSaveMark.size()) != kSaveMark)
        return false;
    const std::string_view rest = entry.substr(target.size() + kSaveMark.size());
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash > kMaxIdDigits) return false;
    if (rest.size() != dash + 1 + kSuffixLength) return false;
    long id = 0;
    for (const char c : rest.substr(0, dash)) {
        if (!IsDigit(c)) return false;
        id = id * 10 + (c - '0');
    }
    for (const char c : rest.substr(dash + 1))
        if (kSuffixAlphabet.find(c) == std::string_view::npos) return false;
    ownerId = id;
    return true;
}

bool ReplaceFile(const std::string& linkOrPath, std::string_view bytes, std::string* reason) {
    auto fail = [reason](std::string why) {
        if (reason) *reason = std::move(why);
        return false;
    };
    // A link is written through: its target is what gets replaced, so the
    // temporary file is made beside the target (a rename works only within
    // one file system).
    const std::string path = FollowLinks(linkOrPath);
    const fs::path target = PathFromUtf8(path);
    const std::string name = Utf8FromPath(target.filename());
    if (name.empty()) return fail("not a file name");
    const std::string folder = target.has_parent_path() ? Utf8FromPath(target.parent_path()) : ".";
    RemoveLeftovers(folder, name);

    const std::string stem = path + std::string(kSaveMark) + std::to_string(osfile::CurrentProcessId()) + "-";
    std::minstd_rand random(static_cast<std::uint_fast32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count() ^ reinterpret_cast<std::uintptr_t>(&stem)));
    std::string temporary;
    int handle = -1;
    for (int attempt = 0; handle < 0 && attempt < kNameAttempts; ++attempt) {
        temporary = stem + RandomSuffix(random);
        bool nameTaken = false;
        handle = osfile::CreateNewFile(temporary, nameTaken);
        if (handle < 0 && !nameTaken) return fail(osfile::LastErrorText());
    }
    if (handle < 0) return fail("no free temporary name");

    std::string why;
    bool ok = osfile::WriteAll(handle, bytes) && osfile::SyncFile(handle);
    if (!ok) why = osfile::LastErrorText();
    if (!osfile::CloseFile(handle) && ok) {
        ok = false;
        why = osfile::LastErrorText();
    }
    if (ok && !osfile::RenameOver(temporary, path)) {
        ok = false;
        why = osfile::LastErrorText();
    }
    if (!ok) {
        osfile::RemoveFile(temporary);
        return fail(why);
    }
    if (!osfile::SyncFolder(folder)) return fail(osfile::LastErrorText());
    return true;
}
