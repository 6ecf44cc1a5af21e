// qfcrypt: puts a file's bytes into the game's encrypted container and takes
// them out again. The asset build makes the resource configuration with it;
// maintainers use it to look into a settings file.
//
//   qfcrypt encrypt KEYTEXT PLAINFILE CONTAINERFILE
//   qfcrypt decrypt KEYTEXT CONTAINERFILE PLAINFILE
//
// Exit status: 0 done; 1 a file could not be read or written, or the
// container is damaged or was written with another key (one line on standard
// error); 2 wrong arguments (a usage line).
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "data/container.h"
#include "data/file_io.h"

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "qfcrypt: %s\n", message.c_str());
    return 1;
}

int Encrypt(std::string_view keyText, const std::string& plainFile, const std::string& containerFile) {
    std::string plain;
    if (!ReadWholeFile(plainFile, plain)) return Fail("cannot read " + plainFile);
    if (!WriteEncryptedFile(containerFile, plain, keyText)) return Fail("cannot write " + containerFile);
    return 0;
}

int Decrypt(std::string_view keyText, const std::string& containerFile, const std::string& plainFile) {
    std::string plain;
    if (!ReadEncryptedFile(containerFile, plain, keyText)) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(containerFile, error)) return Fail("cannot read " + containerFile);
        return Fail(containerFile + " is damaged or was written with another key");
    }
    if (!ReplaceFile(plainFile, plain)) return Fail("cannot write " + plainFile);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view command = argc == 5 ? argv[1] : "";
    if (command == "encrypt") return Encrypt(argv[2], argv[3], argv[4]);
    if (command == "decrypt") return Decrypt(argv[2], argv[3], argv[4]);
    std::fprintf(stderr, "usage: qfcrypt encrypt|decrypt KEYTEXT INPUTFILE OUTPUTFILE\n");
    return 2;
}
