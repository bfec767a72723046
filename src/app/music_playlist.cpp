// The music folder's play list.
#include "app/music_playlist.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace rubello {

namespace {

// MIDI on the desktop; the web page ships its music rendered to Ogg Vorbis.
bool IsMusicName(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".mid" || extension == ".ogg";
}

}  // namespace

std::vector<std::string> MusicTracks(const std::string& folder) {
    std::vector<std::string> tracks;
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (IsMusicName(it->path())) tracks.push_back(it->path().string());
    }
    std::sort(tracks.begin(), tracks.end());
    return tracks;
}

}  // namespace rubello
