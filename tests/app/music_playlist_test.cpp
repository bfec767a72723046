// The music folder's play list: every MIDI file in name order, however long the folder's path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/music_playlist.h"
#include "program_fixture.h"

namespace rubello {
namespace {

namespace fs = std::filesystem;

TEST(MusicPlaylist, EveryMidiAndOggFileInNameOrderWithPathsOfAnyLength) {
    apptest::TempFolder root;
    // Deeper than any fixed path buffer of 1000 characters would hold.
    fs::path folder = root.path;
    while (folder.string().size() < 1200) folder /= std::string(60, 'm');
    fs::create_directories(folder);
    for (const char* name : {"b.mid", "a.MID", "c.mid.txt", "notes.txt", "d.Mid", "f.OGG", "g.ogg.part"})
        std::ofstream(folder / name) << "MThd";
    fs::create_directory(folder / "e.mid.d");
    // A match that cannot be opened is still listed: it keeps its place in the numbering.
    fs::create_symlink(folder / "missing", folder / "c.mid");

    const std::vector<std::string> tracks = MusicTracks(folder.string());
    std::vector<std::string> names;
    for (const std::string& track : tracks) {
        EXPECT_EQ(fs::path(track).parent_path(), folder);
        names.push_back(fs::path(track).filename().string());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"a.MID", "b.mid", "c.mid", "d.Mid", "f.OGG"}));
}

TEST(MusicPlaylist, NoFolderNoTracks) {
    apptest::TempFolder root;
    EXPECT_TRUE(MusicTracks(root.File("no-such-folder")).empty());
    EXPECT_TRUE(MusicTracks(root.path.string()).empty());
}

}  // namespace
}  // namespace rubello
