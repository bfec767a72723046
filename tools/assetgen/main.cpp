// assetgen: draws, composes and writes every data file the game loads.
//   assetgen DATA_DIR                      the whole data tree (clp/, wav/, music/)
//   assetgen --contact-sheet FILE.png      every clip's frames and children, named
//   assetgen --mockups FOLDER              screens composed from the clips at their places
//   assetgen --icons FOLDER                the application icon in the usual sizes
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "assetgen/catalogue.h"
#include "assetgen/Fonts.h"
#include "assetgen/clip_encode.h"
#include "assetgen/icon.h"
#include "assetgen/png_io.h"
#include "assetgen/review.h"
#include "common/file_io.h"
#include "common/settings_defaults.h"

namespace {

using namespace rubello;
using namespace rubello::assetgen;

int Fail(const std::string& message) {
    std::fprintf(stderr, "assetgen: %s\n", message.c_str());
    return 1;
}

bool WriteFile(const std::string& root, const std::string& path, const std::vector<uint8_t>& bytes,
               std::string& error) {
    if (WriteFileAtomically(root + "/" + path, bytes.data(), bytes.size())) return true;
    error = "cannot write " + root + "/" + path;
    return false;
}

int WriteDataTree(const std::string& root) {
    std::string error;
    for (const ClipPlan& clip : MakeAllClips()) {
        std::vector<uint8_t> bytes;
        if (!EncodeClip(clip, defaults::ClipFrameKey, bytes, error) || !WriteFile(root, clip.path, bytes, error))
            return Fail(error);
    }
    for (const auto& group : {MakeSounds(), MakeMusic()})
        for (const DataFile& file : group)
            if (!WriteFile(root, file.path, file.bytes, error)) return Fail(error);
    // The window's own icon, the picture of the installed application icon.
    if (!WritePng(root + "/" + WindowIconFile, AppIcon(WindowIconSize))) return Fail("cannot write the window icon");
    return 0;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: assetgen DATA_DIR\n"
                 "       assetgen --contact-sheet FILE.png\n"
                 "       assetgen --mockups FOLDER\n"
                 "       assetgen --icons FOLDER\n");
    return 2;
}

int Run(int argc, char** argv) {
    std::string error;
    if (!CheckFonts(error)) return Fail(error);
    if (argc == 2 && argv[1][0] != '-') return WriteDataTree(argv[1]);
    if (argc != 3) return Usage();
    const std::string option = argv[1], target = argv[2];
    if (option == "--contact-sheet")
        return WritePng(target, ContactSheet(MakeAllClips())) ? 0 : Fail("cannot write " + target);
    if (option == "--mockups")
        return WriteMockups(MakeAllClips(), target, error) ? 0 : Fail(error);
    if (option == "--icons") return WriteIcons(target, error) ? 0 : Fail(error);
    return Usage();
}

}  // namespace

int main(int argc, char** argv) {
    int status = Run(argc, argv);
    ReleaseFonts();
    return status;
}
