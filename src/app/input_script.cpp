// The script language of scripted runs.
#include "app/input_script.h"

#include <cctype>
#include <charconv>
#include <sstream>

#include "platform/virtual_keys.h"

namespace rubello {

namespace {

// Upper bound for X and Y of move, press, release and click; ReadInt refuses anything above it.
constexpr int MaxCoordinate = 0x7FFF;

struct NamedKey {
    const char* name;
    int code;
};

constexpr NamedKey NamedKeys[] = {
    {"enter", VkReturn},  {"escape", VkEscape}, {"space", VkSpace}, {"tab", VkTab}, {"back", VkBack},
    {"delete", VkDelete}, {"insert", VkInsert}, {"home", VkHome},   {"end", VkEnd}, {"left", VkLeft},
    {"up", VkUp},         {"right", VkRight},   {"down", VkDown},
};

std::string Lower(std::string word) {
    // The cast to unsigned char keeps bytes above 127 (Windows-1252 text) from reaching tolower as
    // negative values.
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return word;
}

bool ReadInt(const std::string& word, int low, int high, int& value) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // from_chars takes a leading '-' but no '+' or spaces. `ptr == end` refuses trailing text such
    // as "10ms", and the range check refuses numbers that parse but lie outside low..high.
    return ec == std::errc() && ptr == end && value >= low && value <= high;
}

bool ValidShotName(const std::string& name) {
    // Only letters, digits, '-', '_' and '.' pass, so a name never holds a path separator. "." and
    // ".." are refused on their own.
    if (name.empty() || name == "." || name == "..") return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && c != '-' && c != '_' && c != '.') return false;
    return true;
}

// Parses the words after the command of one line into `step`; returns "" or the problem.
std::string ParseLine(const std::string& command, const std::vector<std::string>& words, const std::string& rest,
                      ScriptStep& step) {
    using Kind = ScriptStep::Kind;
    if (command == "wait") {
        step.kind = Kind::Wait;
        // Only this command sets `step.ms`, so the script's running total counts wait lines alone.
        if (words.size() != 1 || !ReadInt(words[0], 0, MaxScriptTimeMs, step.ms))
            return "wait needs one time in ms from 0 to " + std::to_string(MaxScriptTimeMs);
        return "";
    }
    if (command == "move" || command == "press" || command == "release" || command == "click") {
        step.kind = command == "move" ? Kind::Move : command == "press" ? Kind::Press
                  : command == "release" ? Kind::Release : Kind::Click;
        // move takes exactly X Y; the others allow a third word. "click 10 20 right" has three
        // words and sets `right`, while "move 10 20 right" exceeds `most` and is an error.
        const size_t most = step.kind == Kind::Move ? 2 : 3;
        if (words.size() < 2 || words.size() > most || !ReadInt(words[0], 0, MaxCoordinate, step.x) ||
            !ReadInt(words[1], 0, MaxCoordinate, step.y))
            return command + " needs X Y" + (most == 3 ? " [right]" : "");
        if (words.size() == 3) {
            // Case-insensitive, so "RIGHT" passes; any other word, "left" included, is refused.
            if (Lower(words[2]) != "right") return "unknown button \"" + words[2] + "\"";
            step.right = true;
        }
        return "";
    }
    if (command == "key") {
        step.kind = Kind::Key;
        if (words.size() != 1) return "key needs one key name";
        step.key = KeyCodeByName(words[0]);
        // KeyCodeByName answers 0 for an unknown name, so 0 marks the failure here.
        return step.key ? "" : "unknown key \"" + words[0] + "\"";
    }
    if (command == "type") {
        step.kind = Kind::Type;
        // The whole remainder with leading blanks trimmed: inner and trailing spaces are typed as
        // written.
        step.text = rest;
        return rest.empty() ? "type needs text" : "";
    }
    if (command == "shot") {
        step.kind = Kind::Shot;
        if (words.size() != 1 || !ValidShotName(words[0])) return "shot needs a name of letters, digits, - _ .";
        step.text = words[0];
        return "";
    }
    if (command == "hold") {
        step.kind = Kind::Hold;
        // Kept in `holdMs`, not `ms`, so a hold never counts toward the total game time.
        if (words.size() != 1 || !ReadInt(words[0], 0, MaxHoldMs, step.holdMs))
            return "hold needs one time in ms from 0 to " + std::to_string(MaxHoldMs);
        return "";
    }
    if (command == "close") {
        step.kind = Kind::Close;
        return words.empty() ? "" : "close takes nothing";
    }
    // `command` arrives lower-cased, so "WAIT" and "Wait" match "wait".
    return "unknown command \"" + command + "\"";
}

}  // namespace

int KeyCodeByName(const std::string& name) {
    const std::string key = Lower(name);
    if (key.size() == 1 && std::isalnum(static_cast<unsigned char>(key[0])))
        return std::toupper(static_cast<unsigned char>(key[0]));
    int n = 0;
    // "f5" gives VkF1 + 4. "f0" and "f13" fail the range and fall through to the table, which
    // yields 0.
    if (key.size() >= 2 && key[0] == 'f' && ReadInt(key.substr(1), 1, 12, n)) return VkF1 - 1 + n;
    for (const NamedKey& k : NamedKeys)
        if (key == k.name) return k.code;
    return 0;
}

bool ParseScript(const std::string& text, std::vector<ScriptStep>& steps, std::string& error) {
    // Steps collect here and reach `steps` only after the last line parses, so a failure leaves
    // the caller's vector as it was.
    std::vector<ScriptStep> parsed;
    std::istringstream lines(text);
    std::string line;
    long long total = 0;
    // `number` counts blank and comment lines too, so an error names the line as it stands in the
    // text.
    for (int number = 1; std::getline(lines, line); ++number) {
        // Drops the carriage return of CRLF text, so it never ends up in a word or in typed text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream in(line);
        std::string command;
        // Only the first word is checked for '#'. "# note" is skipped, but "wait 5 # note" has
        // extra words and is an error.
        if (!(in >> command) || command[0] == '#') continue;
        std::string rest;
        std::getline(in, rest);
        const size_t start = rest.find_first_not_of(" \t");
        rest = start == std::string::npos ? "" : rest.substr(start);
        std::vector<std::string> words;
        std::istringstream restWords(rest);
        for (std::string w; restWords >> w;) words.push_back(w);
        ScriptStep step;
        step.line = number;
        if (std::string problem = ParseLine(Lower(command), words, rest, step); !problem.empty()) {
            error = "line " + std::to_string(number) + ": " + problem;
            return false;
        }
        total += step.ms;
        // Two "wait 2000000" lines give a total of 4000000, which fails on the second line. The
        // total is held in long long so that the sum cannot overflow before the check.
        if (total > MaxScriptTimeMs) {
            error = "line " + std::to_string(number) + ": the script runs longer than " +
                    std::to_string(MaxScriptTimeMs) + " ms";
            return false;
        }
        parsed.push_back(std::move(step));
    }
    steps = std::move(parsed);
    return true;
}

}  // namespace rubello
