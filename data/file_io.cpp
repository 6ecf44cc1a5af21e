#include "data/file_io.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::string read;
    char chunk[16384];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) read.append(chunk, got);
    // A folder opens on some systems and fails only when read.
    const bool ok = !std::ferror(file);
    std::fclose(file);
    if (ok) bytes = std::move(read);
    return ok;
}

bool ReplaceFile(const std::string& path, std::string_view bytes) {
    const std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = std::fflush(file) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (ok) {
        std::error_code error;
        std::filesystem::rename(temporary, path, error);
        ok = !error;
    }
    if (!ok) std::remove(temporary.c_str());
    return ok;
}
