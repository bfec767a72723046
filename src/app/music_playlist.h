// The music folder's play list.
#pragma once

#include <string>
#include <vector>

namespace rubello {

// Every "*.mid" and "*.ogg" file of `folder` (the extension in any case), sorted by name so that track
// numbers do not depend on the file system; empty for a missing or unreadable folder.
std::vector<std::string> MusicTracks(const std::string& folder);

}  // namespace rubello
