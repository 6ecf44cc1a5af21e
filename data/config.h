#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The property store: a flat, ordered map from full dotted key ("Game.Options.
// Sound", "Mol12.posx") to value text, with typed reads that take a default,
// typed writes, and a nested text form for files and for copying one store
// into another (Parse of the other's ToText).
//
// A value text is kept exactly as written in the text form: a quoted string
// keeps its quotes and escapes, a number is its digits. The typed reads
// convert it on every read.
class OConfig {
public:
    // 1 when the last typed read found no such key and gave its default, 0
    // when it found it. Parse leaves its result here, ToText sets 0. Callers
    // test it right after a read.
    int missing = 0;

    // Full key to value text; byte-wise order, a prefix before its extensions.
    std::map<std::string, std::string, std::less<>> values;

    // The text of the last Parse, as the reader gathered it.
    std::string text;

    // Reads. Each sets `missing`; none creates a key.
    //
    //   GetInt      "0x" then hex digits: that number (no digits: the
    //               default); otherwise as atol: "31abc" is 31, "abc" is 0
    //   GetDouble   as strtod; no leading number is 0.0
    //   GetString   the value without its first and last character (the
    //               quotes), escapes undone, cut at its first NUL byte;
    //               absent: the default
    //   GetIntList  the value without its delimiters, cut at `separator`
    //               (empty pieces dropped), each piece as atol; absent: none
    //
    // GetString and GetIntList give an empty result for a value text shorter
    // than its two delimiters.
    int GetInt(std::string_view key, int defaultValue);
    double GetDouble(std::string_view key, double defaultValue);
    std::string GetString(std::string_view key, std::string_view defaultValue = {});
    std::vector<int> GetIntList(std::string_view key, char separator);

    // True when some key starts with `name` and a dot ("Mol3" matches
    // "Mol3.x" but not "Mol30.x"); a trailing dot in `name` is not doubled.
    bool HasSection(std::string_view name) const;

    // Writes create or replace the key; they leave `missing` alone.
    void SetInt(std::string_view key, int value);                  // "%d"
    void SetDouble(std::string_view key, double value);            // "%f": 9.81 is "9.810000"
    void SetString(std::string_view key, std::string_view value);  // quoted, escaped

    void Clear();

    // Replaces the contents with the keys of a text form (read up to its first
    // NUL byte). Returns 0 on success and 1 on failure, also left in
    // `missing`; keys read before a fault stay.
    int Parse(std::string_view source);

    // The nested text form of every key; sets `missing` to 0.
    std::string ToText();

private:
    const std::string* Find(std::string_view key);
    void Store(std::string_view key, std::string value);
};
