// Small helpers for the tool's command lines.
#include "arguments.h"

#include <algorithm>
#include <iostream>

namespace rubello::tool {

std::optional<std::string> ParsedArgs::Option(const std::string& name) const {
    // Searched from the end, so when an option is given twice the last value wins; nullopt when it
    // never appeared.
    for (auto it = options.rbegin(); it != options.rend(); ++it) {
        if (it->first == name) return it->second;
    }
    return std::nullopt;
}

ParsedArgs ParseArgs(const std::vector<std::string>& args, const std::vector<std::string>& valueOptions) {
    ParsedArgs parsed;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        // Words shorter than three characters, so "--" and "-x" too, are positional like any word
        // not starting with "--".
        if (word.size() < 3 || word.compare(0, 2, "--") != 0) {
            parsed.positional.push_back(word);
            continue;
        }
        std::string name = word.substr(2);
        if (std::find(valueOptions.begin(), valueOptions.end(), name) == valueOptions.end()) {
            parsed.error = "unknown option " + word;
            return parsed;
        }
        if (i + 1 >= args.size()) {
            parsed.error = "option " + word + " needs a value";
            return parsed;
        }
        // The next word is taken as the value even when it starts with "--", and the index steps
        // past it.
        parsed.options.emplace_back(name, args[++i]);
    }
    return parsed;
}

int Fail(const std::string& message, int status) {
    std::cerr << "rubello-tool: " << message << '\n';
    return status;
}

}  // namespace rubello::tool
