// The high score table: finished games by score, with the text form it is stored in.
#include "persistence/TScoresTable.h"

#include <utility>

#include "persistence/number_text.h"

namespace rubello {

namespace {

// Collects the fields of one line: the first three tabs end date, name and level; whatever
// follows the third tab is the score. A line is taken only when it has exactly three tabs.
class LineReader {
public:
    void Add(char c) {
        if (c != '\t') {
            field += c;
            return;
        }
        if (tabs == 0) {
            rec.date = std::move(field);
        } else if (tabs == 1) {
            rec.name = std::move(field);
        } else if (tabs == 2) {
            rec.level = std::move(field);
        }
        field.clear();
        ++tabs;
    }

    // Inserts the entry when the line was complete; starts the next line either way.
    bool End(std::multimap<int, TScoresTableRec>& entries) {
        bool complete = tabs == 3;
        if (complete) entries.emplace(DecimalPrefixValue(field), std::move(rec));
        *this = LineReader();
        return complete;
    }

private:
    TScoresTableRec rec;
    std::string field;
    int tabs = 0;
};

}  // namespace

void TScoresTable::Parse(std::string_view text) {
    LineReader line;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\n' && c != '\r') line.Add(c);
        if (c == '\n' || i + 1 == text.size()) line.End(entries);
    }
}

std::string TScoresTable::Serialize() const {
    std::string text;
    std::map<std::pair<std::string_view, std::string_view>, int> saveCounts;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const TScoresTableRec& rec = it->second;
        if (++saveCounts[{rec.name, rec.level}] > SavedPerPlayerAndLevel) continue;
        text += rec.date + '\t' + rec.name + '\t' + rec.level + '\t';
        text += std::to_string(it->first);
        text += '\n';
    }
    return text;
}

bool TScoresTable::AddEntry(std::string_view line) {
    LineReader reader;
    for (char c : line) reader.Add(c);
    return reader.End(entries);
}

void TScoresTable::ClearLevel(std::string_view level) {
    std::erase_if(entries, [level](const auto& entry) { return entry.second.level == level; });
}

std::vector<const TScoresTable::Entry*> TScoresTable::Best(std::string_view level, int count) const {
    std::vector<const Entry*> best;
    for (auto it = entries.rbegin(); it != entries.rend() && static_cast<int>(best.size()) < count; ++it) {
        if (it->second.level == level) best.push_back(&*it);
    }
    return best;
}

}  // namespace rubello
