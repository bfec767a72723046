// Reads the nested configuration text format into a flat map of dotted keys.
//
// The text is a sequence of statements "name = value", "name = {" (opens a block whose name
// becomes one component of the keys inside it) and "}" (closes the innermost block). Blanks
// are NUL, tab, line feed, carriage return and space; "//" starts a comment that runs to the
// end of its line. A few rules of the format are deliberately kept as they are because stored
// files depend on them: the last character of the text is never skipped as a blank, a "}" ends
// a name at once, and a statement that ends exactly at the end of the text is an error unless
// it stored a value.
#include "persistence/config_text_reader.h"

namespace rubello {

namespace {

bool IsBlank(char c) { return c == '\0' || c == '\t' || c == '\n' || c == '\r' || c == ' '; }

class ConfigTextReader {
public:
    ConfigTextReader(std::string_view text, std::map<std::string, std::string>& entries)
        : text(text), entries(entries) {}

    bool Read();

private:
    bool AtEnd() const { return pos >= text.size(); }
    void SkipBlanks();
    std::string ReadName();
    std::string ReadValue();
    std::string ReadUpTo(char closing);
    std::string ReadListBlock();
    void CloseBlock();

    std::string_view text;
    std::map<std::string, std::string>& entries;
    size_t pos = 0;
    std::string path;  // the open blocks, each name followed by a dot: "Game.Options."
};

bool ConfigTextReader::Read() {
    while (!AtEnd()) {
        std::string name = ReadName();
        if (name.empty()) return true;  // only blanks or a comment were left
        if (AtEnd()) return false;
        if (name == "}") {
            if (path.empty()) return false;
            CloseBlock();
            continue;
        }
        SkipBlanks();
        if (AtEnd() || text[pos] != '=') return false;
        ++pos;
        SkipBlanks();
        if (AtEnd()) return false;
        if (text[pos] != '{') {
            std::string value = ReadValue();
            if (AtEnd() && value.empty()) return false;
            entries[path + name] = std::move(value);
            continue;
        }
        ++pos;
        SkipBlanks();
        if (AtEnd()) return false;
        if (text[pos] != '[') {
            path += name;
            path += '.';
            continue;
        }
        std::string block = ReadListBlock();
        if (AtEnd()) return false;
        entries[path + name] = std::move(block);
    }
    return true;
}

// Never moves past the last character of the text by skipping a blank, only by a comment
// that has no line feed after it.
void ConfigTextReader::SkipBlanks() {
    while (pos + 1 < text.size()) {
        if (IsBlank(text[pos])) {
            ++pos;
        } else if (text[pos] == '/' && text[pos + 1] == '/') {
            size_t lineFeed = text.find('\n', pos + 2);
            pos = lineFeed == std::string_view::npos ? text.size() : lineFeed;
        } else {
            return;
        }
    }
}

// A name ends at a blank, an "=" or the end of the text; a "}" read first is a name of its own.
std::string ConfigTextReader::ReadName() {
    SkipBlanks();
    std::string name;
    while (!AtEnd() && !IsBlank(text[pos]) && text[pos] != '=') {
        name += text[pos++];
        if (name == "}") break;
    }
    return name;
}

std::string ConfigTextReader::ReadValue() {
    SkipBlanks();
    if (AtEnd()) return {};
    if (text[pos] == '[') return ReadUpTo(']');
    if (text[pos] == '"') return ReadUpTo('"');
    size_t start = pos;
    while (!AtEnd() && !IsBlank(text[pos]) && text[pos] != '}') ++pos;
    return std::string(text.substr(start, pos - start));
}

// From the opening character at `pos` up to and including `closing`; the closing character is
// added when the text ends first. Inside quotes a backslash escapes the byte after it, so an
// escaped backslash does not hide the quote that follows it. Brackets do not nest.
std::string ConfigTextReader::ReadUpTo(char closing) {
    size_t start = pos;
    size_t i = pos + 1;
    while (i < text.size() && text[i] != closing) i += (closing == '"' && text[i] == '\\') ? 2 : 1;
    if (i >= text.size()) {
        pos = text.size();
        return std::string(text.substr(start)) + closing;
    }
    pos = i + 1;
    return std::string(text.substr(start, pos - start));
}

// "{[1 2][3 4]}": the bracketed segments up to the first "}" outside them, with whatever stands
// between the segments dropped. The "}" is consumed.
std::string ConfigTextReader::ReadListBlock() {
    std::string block = "{";
    while (true) {
        SkipBlanks();
        if (AtEnd()) return block;
        if (text[pos] == '[') {
            block += ReadUpTo(']');
        } else if (text[pos] == '}') {
            ++pos;
            return block + '}';
        } else {
            ++pos;
        }
    }
}

// "A.B." becomes "A.", "A." becomes empty.
void ConfigTextReader::CloseBlock() {
    std::string_view open(path.data(), path.size() - 1);
    size_t dot = open.rfind('.');
    path.resize(dot == std::string_view::npos ? 0 : dot + 1);
}

}  // namespace

bool ReadConfigText(std::string_view text, std::map<std::string, std::string>& entries) {
    return ConfigTextReader(text, entries).Read();
}

}  // namespace rubello
