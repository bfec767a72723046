// Reads the nested configuration text format into a flat map of dotted keys.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace rubello {

// Reads `text` (the whole of it; the caller cuts it at a NUL byte) into `entries`, which the
// caller has emptied. True when the whole text was read; false at the first syntax error, with
// the entries read before the error already stored.
bool ReadConfigText(std::string_view text, std::map<std::string, std::string>& entries);

}  // namespace rubello
