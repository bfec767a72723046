// The enciphered container: round trips, its layout, and rejection of damaged or foreign files
// without touching the caller's text or the file already on disk.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "graphics/cipher.h"
#include "graphics/crc32.h"
#include "graphics/encrypted_file.h"

namespace fs = std::filesystem;
using namespace rubello;

namespace {

constexpr char Key[] = "RbTest42";
// Each read starts with this text in the caller's string, so a failed read can be seen to leave it
// alone.
constexpr char Untouched[] = "previous text";

class EncryptedFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The directory name includes the process id, so separate test processes do not share
        // files. It is wiped before and after each test.
        dir = fs::temp_directory_path() / ("rubello_encrypted_file_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string PathOf(const std::string& name) const { return (dir / name).string(); }

    void WriteRaw(const std::string& path, const std::vector<uint8_t>& bytes) const {
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
    }

    std::vector<uint8_t> ReadRaw(const std::string& path) const {
        std::vector<uint8_t> bytes;
        ReadWholeFile(path, bytes, SIZE_MAX);
        return bytes;
    }

    // Reads `bytes` as a container file; `text` must stay as it was on failure.
    bool Accepts(const std::vector<uint8_t>& bytes, std::string& text, const char* key = Key) {
        // Every probe reuses one file name and overwrites the previous probe.
        std::string path = PathOf("probe.dat");
        WriteRaw(path, bytes);
        text = Untouched;
        return ReadEncryptedFile(path, text, key, SIZE_MAX);
    }

    fs::path dir;
};

// Least significant byte first: 0x11223344 becomes 44 33 22 11, the order the container's trailing
// checksum is compared in.
std::vector<uint8_t> LittleEndian(uint32_t value) {
    return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
            static_cast<uint8_t>(value >> 24)};
}

const std::string SampleText = "Game {\n  Level = 2\n  Name = \"Zoe\"\n}\n";  // 37 bytes

}  // namespace

// Ciphertext length is n rounded down to a multiple of 8, plus one more block, plus a 4-byte CRC32
// of the plain text. So 8 bytes give 8 + 8 + 4 = 20, 37 bytes give 32 + 8 + 4 = 44, and even empty
// text gives 12. Deciphering everything before the CRC must return n.
TEST_F(EncryptedFileTest, RoundTripAndLayout) {
    std::string binary("a\0b\xFF\n", 5);
    for (const std::string& text : {std::string(), std::string("12345678"), SampleText, binary,
                                    std::string(100000, 'x')}) {
        SCOPED_TRACE(text.size());
        std::string path = PathOf("sv.dat");
        ASSERT_TRUE(WriteEncryptedFile(path, text, Key));

        std::vector<uint8_t> bytes = ReadRaw(path);
        size_t n = text.size();
        ASSERT_EQ(bytes.size(), n - n % 8 + 8 + 4);
        const auto* plain = reinterpret_cast<const uint8_t*>(text.data());
        EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 4, bytes.end()), LittleEndian(Crc32(plain, n)));
        std::vector<uint8_t> deciphered(bytes.size() + 8);
        EXPECT_EQ(DecryptCbc(bytes.data(), static_cast<int>(bytes.size() - 4), deciphered.data(),
                             static_cast<int>(deciphered.size()), Key),
                  static_cast<int>(n));

        // Starting from the sentinel shows that a successful read replaces the text, even with an
        // empty one.
        std::string read = Untouched;
        ASSERT_TRUE(ReadEncryptedFile(path, read, Key, SIZE_MAX));
        EXPECT_EQ(read, text);
    }
}

// A missing file, an empty one, a 3-byte one and a valid container read with another key must each
// fail and keep the sentinel. The last check shows the same container reads back under the right
// key.
TEST_F(EncryptedFileTest, RejectsMissingShortAndForeignFiles) {
    std::string text = Untouched;
    EXPECT_FALSE(ReadEncryptedFile(PathOf("missing.dat"), text, Key, SIZE_MAX));
    EXPECT_EQ(text, Untouched);

    EXPECT_FALSE(Accepts({}, text));
    EXPECT_EQ(text, Untouched);
    EXPECT_FALSE(Accepts({0, 0, 0}, text));
    EXPECT_EQ(text, Untouched);

    std::vector<uint8_t> container;
    ASSERT_TRUE(EncodeEncryptedText(SampleText, Key, container));
    EXPECT_FALSE(Accepts(container, text, "OtherKey"));
    EXPECT_EQ(text, Untouched);
    EXPECT_TRUE(Accepts(container, text));
    EXPECT_EQ(text, SampleText);
}

// Files of 4 to 11 bytes hold no whole cipher block. As the cases show, they are accepted, as
// empty text, only when their last four bytes are zero.
TEST_F(EncryptedFileTest, FilesOfFourToElevenBytesHoldOnlyTheEmptyText) {
    struct Case {
        std::vector<uint8_t> bytes;
        bool accepted;
    };
    for (const Case& c : {Case{{0, 0, 0, 0}, true}, Case{{1, 2, 3, 4, 5, 6, 7, 0, 0, 0, 0}, true},
                          Case{{1, 0, 0, 0}, false}, Case{{9, 9, 9, 9, 9, 9, 9, 0, 0, 1, 0}, false}}) {
        std::string text;
        EXPECT_EQ(Accepts(c.bytes, text), c.accepted) << c.bytes.size();
        EXPECT_EQ(text, c.accepted ? "" : Untouched);
    }
}

// The 44-byte container is checked three ways: every byte flipped with three masks, every
// truncation, and one appended byte. All must be rejected with the caller's text unchanged.
TEST_F(EncryptedFileTest, EveryDamagedOrMissingByteIsDetected) {
    // 37 bytes: the last block holds plain bytes, so no byte of the file is filler.
    std::vector<uint8_t> container;
    ASSERT_TRUE(EncodeEncryptedText(SampleText, Key, container));
    ASSERT_EQ(container.size(), 44u);
    std::string text;
    for (size_t i = 0; i < container.size(); ++i) {
        for (uint8_t flip : {uint8_t{0x01}, uint8_t{0x80}, uint8_t{0xFF}}) {
            std::vector<uint8_t> damaged = container;
            damaged[i] ^= flip;
            EXPECT_FALSE(Accepts(damaged, text)) << "byte " << i << " xor " << int(flip);
            EXPECT_EQ(text, Untouched);
        }
    }
    for (size_t size = 0; size < container.size(); ++size) {
        EXPECT_FALSE(Accepts({container.begin(), container.begin() + static_cast<long>(size)}, text)) << size;
    }
    std::vector<uint8_t> longer = container;
    longer.push_back(0);
    EXPECT_FALSE(Accepts(longer, text));
    EXPECT_EQ(text, Untouched);
}

TEST_F(EncryptedFileTest, LengthBeyondTheDecipheredBytesIsRejected) {
    // Two whole blocks whose last plain byte claims 12 bytes in the last block: the computed
    // length 20 exceeds the 16 deciphered bytes but fits the reader's buffer. The CRC is the one
    // a reader would compute if it took the 4 unwritten bytes as zeros.
    std::vector<uint8_t> plain(16, 'a');
    plain[15] = 12;
    std::vector<uint8_t> cipher(24);
    // Encrypting 16 bytes yields 24 by the layout rule. Dropping the last block leaves ciphertext
    // whose deciphered end is the 12 written into plain[15].
    ASSERT_EQ(EncryptCbc(plain.data(), 16, cipher.data(), 24, Key), 24);
    cipher.resize(16);
    std::vector<uint8_t> padded = plain;
    // Four zeros extend the plain bytes to the 20 the forged length claims.
    padded.resize(20, 0);
    std::vector<uint8_t> container = cipher;
    for (uint8_t b : LittleEndian(Crc32(padded.data(), padded.size()))) container.push_back(b);

    std::string text;
    EXPECT_FALSE(Accepts(container, text));
    EXPECT_EQ(text, Untouched);
}

TEST_F(EncryptedFileTest, FailedWriteKeepsTheOldFile) {
    // The longest file name the system allows leaves no room for the temporary file's name.
    std::string path = PathOf(std::string(250, 'n'));
    std::vector<uint8_t> before;
    ASSERT_TRUE(EncodeEncryptedText("old", Key, before));
    WriteRaw(path, before);
    // The write must fail and leave the old file's bytes, and its readable "old" text, exactly as
    // they were.
    EXPECT_FALSE(WriteEncryptedFile(path, "new", Key));
    EXPECT_EQ(ReadRaw(path), before);
    std::string text;
    ASSERT_TRUE(ReadEncryptedFile(path, text, Key, SIZE_MAX));
    EXPECT_EQ(text, "old");

    fs::create_directories(dir / "folder" / "inner");
    // Writing to a path that is a directory with contents must fail without removing that
    // directory or what it holds.
    EXPECT_FALSE(WriteEncryptedFile((dir / "folder").string(), "new", Key));
    EXPECT_TRUE(fs::is_directory(dir / "folder" / "inner"));
}
