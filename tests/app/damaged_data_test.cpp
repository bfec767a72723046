// Start-up with a data file that is there but damaged or oversized: the player still gets the
// reinstall message and exit status 255, and stderr names the real reason on one line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <string>
#include <vector>

#include "common/settings_defaults.h"
#include "graphics/clip_file.h"
#include "graphics/jpeg_codec.h"

#include "program_fixture.h"

namespace rubello {
namespace {

using apptest::HaveDataTree;
using apptest::ProgramRun;
using apptest::TempFolder;
namespace fs = std::filesystem;

// Links every data file into `to` except `replaced`, which becomes a file of its own.
void LinkDataTreeReplacing(const std::string& to, const std::string& replaced, const std::string& bytes) {
    for (const auto& entry : fs::recursive_directory_iterator(RUBELLO_DATA_DIR)) {
        const fs::path relative = fs::relative(entry.path(), RUBELLO_DATA_DIR);
        const fs::path target = fs::path(to) / relative;
        if (entry.is_directory())
            fs::create_directories(target);
        else if (relative != replaced)
            fs::create_symlink(entry.path(), target);
        else
            std::ofstream(target, std::ios::binary) << bytes;
    }
}

TEST(DamagedDataDeathTest, ADamagedClipEndsStartUpWithTheReinstallMessageAndItsReason) {
    if (!HaveDataTree()) GTEST_SKIP() << "no data tree";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* what;
        std::string bytes;
        bool oversized;
        const char* reason;
    };
    const Case cases[] = {
        {"not a clip", "not a clip file at all", false, "does not load: [^\n]+"},
        {"oversized", "", true, "does not load: cannot read the file \\(larger than 67108864 bytes\\)"},
    };
    for (const Case& c : cases) {
        TempFolder data, home;
        LinkDataTreeReplacing(data.path.string(), "clp/ball/2.clp", c.bytes);
        const std::string path = data.File("clp/ball/2.clp");
        if (c.oversized) fs::resize_file(path, 200u << 20);
        // The reason line, then the required message, and nothing else. The death test runs in a
        // new process with data folders of its own, so the folder's name differs.
        const std::string file = "[^ ]+/clp/ball/2\\.clp";
        const std::string expected = "^Rubello: clip " + file + " " + c.reason + "\nError: file " + file +
                                     " not found\\. Please reinstall game\\.\n$";
        EXPECT_EXIT(
            {
                ProgramRun program(home);
                setenv("RUBELLO_DATA", data.path.c_str(), 1);
                program.Run("wait 100\n");
            },
            ::testing::ExitedWithCode(255), ::testing::ContainsRegex(expected))
            << c.what;
    }
}

// A JPEG that reads as w x h but fails once its scan is decoded: a second frame header
// follows the scan.
std::vector<uint8_t> JpegFailingAfterItsHeader(int w, int h) {
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 3, 0x80);
    std::vector<uint8_t> jpeg;
    EXPECT_TRUE(EncodeJpeg(pixels.data(), w, h, w * 3, 90, jpeg));
    const uint8_t sof[] = {0xFF, 0xC0};
    const auto at = std::search(jpeg.begin(), jpeg.end(), std::begin(sof), std::end(sof));
    const std::vector<uint8_t> header(at, at + (at[2] << 8 | at[3]) + 2);
    jpeg.resize(jpeg.size() - 2);
    jpeg.insert(jpeg.end(), header.begin(), header.end());
    jpeg.insert(jpeg.end(), {0xFF, 0xD9});
    return jpeg;
}

// The file's bytes with its first JPEG image that is not keyed on its own corner replaced by
// one that does not decode; false when it has none.
bool BreakOneJpegFrame(const std::string& path, std::string& bytes, int& image) {
    ClipFile file;
    std::string error;
    if (!ReadClipFile(path, defaults::ClipFrameKey, file, error) || file.sequences.empty()) return false;
    std::vector<bool> keyed(file.images.size(), false);
    for (const auto& sequence : file.sequences)
        for (const auto& record : sequence)
            if (record.colourKey == -1 || record.colourKey > 0xFFFFFF) keyed[static_cast<size_t>(record.image)] = true;
    for (size_t i = 0; i < file.images.size(); ++i) {
        ClipImage& candidate = file.images[i];
        if (keyed[i] || candidate.jpeg.empty()) continue;
        candidate.jpeg = JpegFailingAfterItsHeader(candidate.width, candidate.height);
        std::vector<uint8_t> out;
        if (!EncodeClipFile(file, defaults::ClipFrameKey, out, error)) return false;
        bytes.assign(out.begin(), out.end());
        image = static_cast<int>(i);
        return true;
    }
    return false;
}

// A frame that decodes only while the intro plays still stops the game before the main
// screen, with the same message and status as a clip that does not load.
TEST(DamagedDataDeathTest, AJpegFrameThatDoesNotDecodeEndsTheGameBeforeTheMainScreen) {
    if (!HaveDataTree()) GTEST_SKIP() << "no data tree";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string relative, bytes;
    int image = -1;
    for (int n = 0; n < 36 && image < 0; ++n) {
        relative = "clp/" + std::to_string(n) + ".clp";
        BreakOneJpegFrame(std::string(RUBELLO_DATA_DIR) + "/" + relative, bytes, image);
    }
    ASSERT_GE(image, 0) << "no clip with a JPEG frame";
    TempFolder data, home;
    LinkDataTreeReplacing(data.path.string(), relative, bytes);
    std::string file = relative;
    for (size_t at = file.find('.'); at != std::string::npos; at = file.find('.', at + 2)) file.insert(at, "\\");
    const std::string expected = "Rubello: clip [^ ]+/" + file + " does not load: image " + std::to_string(image) +
                                 ": JPEG frame does not decode \\([^\n]+\\)\nError: file [^ ]+/" + file +
                                 " not found\\. Please reinstall game\\.\n$";
    EXPECT_EXIT(
        {
            ProgramRun program(home);
            setenv("RUBELLO_DATA", data.path.c_str(), 1);
            program.Run("wait 100\n");
        },
        ::testing::ExitedWithCode(255), ::testing::ContainsRegex(expected));
}

}  // namespace
}  // namespace rubello
