// quarkfall.cfg: the readable source assets/quarkfall_cfg.txt (compiled into
// this program by the build) in the encrypted container under the resource
// configuration's key text.

#include "data/container.h"
#include "data/crc32.h"
#include "data/data_files.h"
#include "tools/assets/assets.h"

void MakeResourceConfig(AssetFiles& out) {
    std::string text(kResourceConfigSource);
    // A text that fills its last block exactly gets a closing block of random
    // filler; one more line end keeps the file the same on every run.
    if (text.size() % 8 == 0) text += '\n';
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    std::vector<std::uint8_t> file(text.size() + 8 + 4);
    const std::size_t length = DesCbcEncrypt(bytes, text.size(), file.data(), file.size(), kResourceKeyText);
    const std::uint32_t checksum = Crc32(bytes, text.size());
    file.resize(length + 4);
    for (int i = 0; i < 4; ++i) file[length + i] = static_cast<std::uint8_t>(checksum >> (8 * i));
    out.Add(std::string(kResourceFileName), std::move(file));
}
