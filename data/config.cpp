#include "data/config.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "data/number_text.h"

// The five bytes SetString escapes, each as a backslash and a letter;
// GetString undoes exactly these pairs.
//
//   escape   byte
//   \"       double quote
//   \t       tab
//   \n       line feed
//   \0       NUL
//   \\       backslash

namespace {

// The escape letter for a byte, or 0 when the byte is stored as it is.
char EscapeLetter(char byte) {
    switch (byte) {
    case '"': return '"';
    case '\t': return 't';
    case '\n': return 'n';
    case '\0': return '0';
    case '\\': return '\\';
    default: return 0;
    }
}

// The byte an escape letter stands for; false for a letter that is no escape.
bool Unescape(char letter, char& byte) {
    switch (letter) {
    case '"': byte = '"'; return true;
    case 't': byte = '\t'; return true;
    case 'n': byte = '\n'; return true;
    case '0': byte = '\0'; return true;
    case '\\': byte = '\\'; return true;
    default: return false;
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Hex digits after "0x", as a 32-bit pattern (more than 8 digits saturate to
// all ones); false when there are none.
bool ReadHex(std::string_view digits, int& value) {
    std::uint64_t number = 0;
    std::size_t count = 0;
    for (; count < digits.size() && HexDigit(digits[count]) >= 0; ++count)
        number = std::min<std::uint64_t>((number << 4) | HexDigit(digits[count]), 0xFFFFFFFFu);
    if (count == 0) return false;
    value = static_cast<int>(static_cast<std::uint32_t>(number));
    return true;
}

// The value text without its delimiters, or nothing when it is too short to
// have both.
std::string_view Inner(const std::string& value) {
    if (value.size() < 2) return {};
    return std::string_view(value).substr(1, value.size() - 2);
}

}  // namespace

const std::string* OConfig::Find(std::string_view key) {
    const auto found = values.find(key);
    missing = found == values.end() ? 1 : 0;
    return missing ? nullptr : &found->second;
}

void OConfig::Store(std::string_view key, std::string value) {
    const auto found = values.find(key);
    if (found != values.end())
        found->second = std::move(value);
    else
        values.emplace(std::string(key), std::move(value));
}

int OConfig::GetInt(std::string_view key, int defaultValue) {
    const std::string* value = Find(key);
    if (!value) return defaultValue;
    if (value->starts_with("0x")) {
        int number = defaultValue;
        return ReadHex(std::string_view(*value).substr(2), number) ? number : defaultValue;
    }
    return ReadDecimalInt(*value);
}

double OConfig::GetDouble(std::string_view key, double defaultValue) {
    const std::string* value = Find(key);
    return value ? std::strtod(value->c_str(), nullptr) : defaultValue;
}

std::string OConfig::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* value = Find(key);
    if (!value) return std::string(defaultValue.substr(0, defaultValue.find('\0')));
    const std::string_view inner = Inner(*value);
    std::string result;
    result.reserve(inner.size());
    for (std::size_t i = 0; i < inner.size(); ++i) {
        char byte = inner[i];
        // A backslash pairs with the next character; a pair that is no
        // escape is kept as it stands.
        if (byte == '\\' && i + 1 < inner.size()) {
            ++i;
            if (!Unescape(inner[i], byte)) {
                result += '\\';
                byte = inner[i];
            }
        }
        if (byte == '\0') break;
        result += byte;
    }
    return result;
}

std::vector<int> OConfig::GetIntList(std::string_view key, char separator) {
    const std::string* value = Find(key);
    std::vector<int> list;
    if (!value) return list;
    std::string_view rest = Inner(*value);
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find(separator), rest.size());
        if (end > 0) list.push_back(ReadDecimalInt(rest.substr(0, end)));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return list;
}

bool OConfig::HasSection(std::string_view name) const {
    if (name.empty()) return false;
    std::string prefix(name);
    if (prefix.back() != '.') prefix += '.';
    const auto found = values.lower_bound(prefix);
    return found != values.end() && found->first.starts_with(prefix);
}

void OConfig::SetInt(std::string_view key, int value) { Store(key, std::to_string(value)); }

void OConfig::SetDouble(std::string_view key, double value) {
    // "%f" of the largest double has 316 characters.
    char buffer[std::numeric_limits<double>::max_exponent10 + 32];
    std::snprintf(buffer, sizeof buffer, "%f", value);
    Store(key, buffer);
}

void OConfig::SetString(std::string_view key, std::string_view value) {
    std::string quoted;
    quoted.reserve(value.size() + 2);
    quoted += '"';
    for (char byte : value) {
        if (const char letter = EscapeLetter(byte)) {
            quoted += '\\';
            quoted += letter;
        } else {
            quoted += byte;
        }
    }
    quoted += '"';
    Store(key, std::move(quoted));
}

void OConfig::Clear() { values.clear(); }
