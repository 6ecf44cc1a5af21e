// OConfig's reader on arbitrary bytes: every read on every key it stores, and
// the store must survive ToText and a second Parse. Besides, any bytes stored
// with SetString must come back unchanged through the text form.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    OConfig parsed;
    parsed.Parse(input);
    for (const auto& entry : parsed.values) {
        const std::string key = entry.first;
        parsed.GetInt(key, 0);
        parsed.GetDouble(key, 0);
        parsed.GetString(key);
        parsed.GetIntList(key, ' ');
        parsed.HasSection(key);
    }
    OConfig reparsed;
    reparsed.Parse(parsed.ToText());
    reparsed.ToText();

    OConfig written;
    written.SetString("Game.Options.PlayerName", input);
    written.SetString("Game.Scores.Table", input.substr(size / 2));
    written.SetInt("MolSize", static_cast<int>(size));
    OConfig copy;
    if (copy.Parse(written.ToText()) != 0 || copy.values != written.values) __builtin_trap();
    const std::string name = copy.GetString("Game.Options.PlayerName");
    if (name != input.substr(0, input.find('\0'))) __builtin_trap();
    return 0;
}
