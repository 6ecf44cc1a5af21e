// ReadEncryptedFile on arbitrary file bytes. Whatever it accepts must write
// back and read back to the same text. The bounded whole-file read under it
// is checked against a limit taken from the first byte: a file longer than
// the limit is refused and leaves the bytes as they were, one within it reads
// whole.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "data/container.h"
#include "data/data_files.h"
#include "data/file_io.h"

namespace {

// The file the bytes are put into, removed when the fuzzer ends.
struct ScratchFile {
    std::string path;
    ScratchFile() {
        char pattern[] = "/tmp/qf-fuzz-container-XXXXXX";
        const int fd = mkstemp(pattern);
        if (fd < 0) std::abort();
        close(fd);
        path = pattern;
    }
    ~ScratchFile() { std::remove(path.c_str()); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFile scratch;
    const std::string& path = scratch.path;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) std::abort();
    if (size) std::fwrite(data, 1, size, file);
    std::fclose(file);

    const std::size_t limit = size ? data[0] : 0;
    std::string bytes = "unchanged";
    const FileRead bounded = ReadFileBounded(path, bytes, limit);
    if (size > limit ? bounded != FileRead::kTooLarge || bytes != "unchanged"
                     : bounded != FileRead::kRead || bytes.size() != size)
        __builtin_trap();

    std::string text = "unchanged";
    if (!ReadEncryptedFile(path, text, kSettingsKeyText)) {
        if (text != "unchanged") __builtin_trap();
        return 0;
    }
    std::string again;
    if (!WriteEncryptedFile(path, text, kSettingsKeyText) || !ReadEncryptedFile(path, again, kSettingsKeyText) ||
        again != text)
        __builtin_trap();
    return 0;
}
