// Finds the font file of a face the game asks for by name.
#pragma once

#include <optional>
#include <string>

namespace rubello {

struct FontFile {
    std::string path;
    int index = 0;  // the face within the file
};

// The desktop asks fontconfig ("Arial" and "arial" give a metric-compatible sans, "Courier New"
// a metric-compatible mono); a web page maps the same names to the font files shipped with it.
class FontFinder {
public:
    FontFinder();
    ~FontFinder();
    FontFinder(const FontFinder&) = delete;
    FontFinder& operator=(const FontFinder&) = delete;

    // The best match for the face; none when nothing matches.
    std::optional<FontFile> Find(const std::string& name, bool bold, bool italic);
};

}  // namespace rubello
