#include <algorithm>
#include <vector>

#include "data/config.h"

// The nested text form of an OConfig store. ToText writes one line per key,
// inside "Name = {" ... "}" blocks for its sections, one tab per depth:
//
//   Game = {
//   	Options = {
//   		Gravity=0.500000
//   		Sound=1
//   	}
//   }
//   MolSize=12
//
// Parse reads that and more: comments ("//" to the end of the line), several
// items on a line, spaces around a leaf's "=", bracketed values ("[1 2 3]",
// kept with their brackets), quoted values (kept with quotes and escapes) and
// lists of bracketed values ("x = { [1 2] [3] }", kept as "{[1 2][3]}").

namespace {

void Indent(std::string& out, std::size_t depth) { out.append(depth, '\t'); }

std::vector<std::string_view> SplitAtDots(std::string_view key) {
    std::vector<std::string_view> parts;
    for (std::size_t dot; (dot = key.find('.')) != std::string_view::npos; key.remove_prefix(dot + 1))
        parts.push_back(key.substr(0, dot));
    parts.push_back(key);
    return parts;
}

}  // namespace

std::string OConfig::ToText() {
    missing = 0;
    std::string out;
    std::vector<std::string_view> open;  // sections of the previous key
    for (const auto& [key, value] : values) {
        std::vector<std::string_view> sections = SplitAtDots(key);
        const std::string_view leaf = sections.back();
        sections.pop_back();
        std::size_t common = 0;
        while (common < open.size() && common < sections.size() && open[common] == sections[common]) ++common;
        for (std::size_t depth = open.size(); depth-- > common;) {
            Indent(out, depth);
            out += "}\n";
        }
        for (std::size_t depth = common; depth < sections.size(); ++depth) {
            Indent(out, depth);
            out.append(sections[depth]).append(" = {\n");
        }
        Indent(out, sections.size());
        out.append(leaf).append("=").append(value).append("\n");
        open = std::move(sections);
    }
    for (std::size_t depth = open.size(); depth-- > 0;) {
        Indent(out, depth);
        out += "}\n";
    }
    return out;
}

namespace {

// Reads the gathered text (always ending with a line feed) into a map. Each
// step either stores a leaf, opens or closes a section, or ends the text.
//
//   outcome   when
//   success   the end is reached, or no name stands where one should
//   failure   "}" with no open section; a name not followed by "="; a
//             quoted, bracketed or list value that is not closed
class TextReader {
public:
    TextReader(std::string_view text, std::map<std::string, std::string, std::less<>>& values)
        : text_(text), values_(values) {}

    bool Read() {
        while (!AtEnd()) {
            const std::string_view name = ReadName();
            if (name.empty()) return true;
            if (name == "}") {
                if (prefix_.empty()) return false;
                CloseSection();
                continue;
            }
            Skip();
            if (text_[pos_] != '=') return false;
            ++pos_;
            Skip();
            bool list = false;
            if (text_[pos_] == '{') {
                ++pos_;
                Skip();
                if (text_[pos_] != '[') {
                    prefix_.append(name).append(".");
                    continue;
                }
                list = true;
            }
            const std::string value = list ? ReadList() : ReadValue();
            if (AtEnd() && !value.empty()) return false;
            values_.insert_or_assign(prefix_ + std::string(name), value);
        }
        return true;
    }

private:
    std::string_view text_;
    std::map<std::string, std::string, std::less<>>& values_;
    std::size_t pos_ = 0;
    std::string prefix_;  // the open sections, each followed by a dot

    // Exactly these four bytes; a carriage return is part of names and values.
    static bool IsSpace(char c) { return c == '\0' || c == '\t' || c == '\n' || c == ' '; }

    bool AtEnd() const { return pos_ >= text_.size(); }
    bool StartsComment() const { return text_[pos_] == '/' && text_[pos_ + 1] == '/'; }

    // Passes white space and comments, never the final line feed: whatever
    // follows a skip can be looked at without a bounds check.
    void Skip() {
        while (pos_ + 1 < text_.size()) {
            if (IsSpace(text_[pos_]))
                ++pos_;
            else if (StartsComment())
                pos_ = text_.find('\n', pos_);
            else
                break;
        }
    }

    std::string_view ReadName() {
        Skip();
        const std::size_t start = pos_;
        if (text_[pos_] == '}') {
            ++pos_;
        } else {
            while (!AtEnd() && !IsSpace(text_[pos_]) && text_[pos_] != '=') ++pos_;
        }
        return text_.substr(start, pos_ - start);
    }

    void CloseSection() {
        const std::size_t cut = prefix_.size() >= 2 ? prefix_.rfind('.', prefix_.size() - 2) : std::string::npos;
        prefix_.resize(cut == std::string::npos ? 0 : cut + 1);
    }

    // From the position up to and including the first `close` after it, or
    // to the end when there is none.
    std::string_view TakeThrough(char close) {
        const std::size_t end = text_.find(close, pos_ + 1);
        const std::size_t stop = end == std::string_view::npos ? text_.size() : end + 1;
        const std::string_view taken = text_.substr(pos_, stop - pos_);
        pos_ = stop;
        return taken;
    }

    std::string ReadValue() {
        const std::size_t start = pos_;
        if (text_[pos_] == '[') return std::string(TakeThrough(']'));
        if (text_[pos_] == '"') {
            // A backslash and the next character never end the value.
            std::size_t at = pos_ + 1;
            while (at < text_.size() && text_[at] != '"') at += text_[at] == '\\' ? 2 : 1;
            pos_ = std::min(at + 1, text_.size());
        } else {
            while (!IsSpace(text_[pos_]) && text_[pos_] != '}') ++pos_;
        }
        return std::string(text_.substr(start, pos_ - start));
    }

    // "{", every bracketed piece in order, "}"; what lies between the pieces
    // is dropped, and the first "}" outside brackets ends the list.
    std::string ReadList() {
        std::string value = "{";
        while (!AtEnd()) {
            if (text_[pos_] == '[') {
                value += TakeThrough(']');
            } else if (text_[pos_] == '}') {
                ++pos_;
                return value + '}';
            } else if (pos_ + 1 < text_.size() && StartsComment()) {
                pos_ = text_.find('\n', pos_);
            } else {
                ++pos_;
            }
        }
        return value;
    }
};

}  // namespace

int OConfig::Parse(std::string_view source) {
    values.clear();
    text.assign(source.substr(0, source.find('\0')));
    if (!text.empty() && text.back() != '\n') text += '\n';
    missing = TextReader(text, values).Read() ? 0 : 1;
    return missing;
}
