// The game-file store: recording through atomic rewrites, replaying from an open file.
#include "game/SaveReplay.h"

#include <filesystem>

#include "common/SaveProblems.h"
#include "common/file_io.h"
#include "common/file_limits.h"
#include "game/board_geometry.h"
#include "game/deal.h"
#include "game/game_flags.h"

namespace rubello {

namespace {

// Appends the low `bytes` bytes of `value`, least significant first, and drops the rest. For
// example, 0x1234 with 2 bytes appends 0x34 then 0x12.
void PutLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// The inverse of PutLittleEndian. Callers cast the result to int32_t, which turns the stored bits
// of a negative coordinate back into a negative number.
uint32_t GetLittleEndian(const uint8_t* in, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= static_cast<uint32_t>(in[i]) << (8 * i);
    return value;
}

bool ValidHeaderValue(int32_t value) { return value >= 0 && value <= 2; }

}  // namespace

void SaveReplay::SetNames(const std::string& prefix) {
    currentPath = prefix + "_curr.dat";
    replayPath = prefix + "_repl.dat";
    journalPath = prefix + "_move.dat";
}

// With a sink the write is queued on it. Without one it happens now through SaveProblems, which
// reports the outcome.
void SaveReplay::Replace(const std::string& path, const std::vector<uint8_t>& content) {
    if (sink) {
        sink->Replace(path, content);
        return;
    }
    SaveProblems::Write(path, content.data(), content.size());
}

void SaveReplay::Settle() const {
    if (sink) sink->Settle();
}

void SaveReplay::StartRecording(int level, int gameType) {
    // A demo, an open recording or a detached store leaves everything as it is. NewGame closes the
    // recording before calling this, so that the call takes effect.
    if (demoRunning || writeFile || detached) return;
    abandoned = false;
    buffer.clear();
    dealText.clear();
    std::vector<uint8_t> header;
    PutLittleEndian(header, static_cast<uint32_t>(level), 4);
    PutLittleEndian(header, static_cast<uint32_t>(gameType), 4);
    // Written here and now, after the previous game's writes, so that none of them replaces
    // the new file. One that cannot be written is kept all the same: every flush carries the
    // whole file, so the first write that works stores the game from its start.
    Settle();
    SaveProblems::Write(currentPath, header.data(), header.size());
    writeFile = std::move(header);
    // A click journalled for an earlier game (one that ended abnormally) is no move of this one.
    std::error_code error;
    // A journal left on disk by an earlier run is noted here, so that ClearJournal below really
    // empties it.
    if (!journalHeld && std::filesystem::exists(journalPath, error)) journalHeld = true;
    ClearJournal();
}

void SaveReplay::Abandon() {
    CloseRecording();
    buffer.clear();
    abandoned = true;
}

void SaveReplay::OpenForAppend() {
    if (demoRunning || writeFile || detached || abandoned) return;
    Settle();
    std::vector<uint8_t> content;
    std::error_code ec;
    // If the read fails because the file is missing, the store opens with an empty file. If the
    // file exists but cannot be read, the store stays closed.
    if (!ReadWholeFile(currentPath, content, MaxGameFileSize) && std::filesystem::exists(currentPath, ec))
        return;
    writeFile = std::move(content);
    std::vector<uint8_t> record;
    if (ReadWholeFile(DealRecordPath(currentPath), record, MaxDealRecordSize))
        dealText.assign(record.begin(), record.end());
}

void SaveReplay::WriteDealRecord(const std::string& text) {
    if (demoRunning || detached || !writeFile) return;
    dealText = text;
    Replace(DealRecordPath(currentPath), std::vector<uint8_t>(text.begin(), text.end()));
}

void SaveReplay::MakeRoom(int bytes) {
    // A game never records more than a board between two flushes; flushing early keeps the
    // buffer bounded all the same, and never between the two halves of a click.
    if (buffer.size() + static_cast<size_t>(bytes) > BufferSize) Flush();
}

void SaveReplay::RecordRandom(int value) {
    if (demoRunning) return;
    MakeRoom(DrawSize);
    // Only 16 bits fit a draw. For example, 70000 would be stored as 4464.
    PutLittleEndian(buffer, static_cast<uint32_t>(value) & 0xFFFF, DrawSize);
}

void SaveReplay::RecordClick(int x, int y) {
    if (demoRunning) return;
    MakeRoom(ClickSize);
    PutLittleEndian(buffer, static_cast<uint32_t>(x), 4);
    PutLittleEndian(buffer, static_cast<uint32_t>(y), 4);
}

void SaveReplay::Flush() {
    // With no open file, as in a detached store, the pending entries are simply dropped. Otherwise
    // each flush rewrites the whole file.
    if (buffer.empty()) return;
    if (writeFile) {
        writeFile->insert(writeFile->end(), buffer.begin(), buffer.end());
        Replace(currentPath, *writeFile);
    }
    buffer.clear();
}

void SaveReplay::CloseRecording() { writeFile.reset(); }

namespace {

constexpr size_t JournalSize = 12;

}  // namespace

void SaveReplay::JournalClick(int x, int y) {
    const int moves = RecordedMoves();
    // A negative count means there is no open file or the record holds no whole board, so nothing
    // is journalled.
    if (demoRunning || detached || abandoned || moves < 0) return;
    std::vector<uint8_t> entry;
    PutLittleEndian(entry, static_cast<uint32_t>(moves), 4);
    PutLittleEndian(entry, static_cast<uint32_t>(x), 4);
    PutLittleEndian(entry, static_cast<uint32_t>(y), 4);
    Replace(journalPath, entry);
    journalHeld = true;
}

void SaveReplay::ClearJournal() {
    if (!journalHeld) return;
    // The journal is left as an empty file. ReadJournal then fails its size check and reports no
    // click.
    Replace(journalPath, {});
    journalHeld = false;
}

bool SaveReplay::ReadJournal(int& movesBefore, int& x, int& y) {
    Settle();
    std::vector<uint8_t> entry;
    std::error_code error;
    if (!journalHeld && std::filesystem::exists(journalPath, error)) journalHeld = true;
    // Only an entry of exactly 12 bytes counts: the moves before the click, then x, then y.
    if (!ReadWholeFile(journalPath, entry, JournalSize) || entry.size() != JournalSize) return false;
    movesBefore = static_cast<int32_t>(GetLittleEndian(entry.data(), 4));
    x = static_cast<int32_t>(GetLittleEndian(entry.data() + 4, 4));
    y = static_cast<int32_t>(GetLittleEndian(entry.data() + 8, 4));
    return true;
}

void SaveReplay::FinishRecording() {
    if (demoRunning || detached || abandoned) return;
    Flush();
    std::vector<uint8_t> content;
    if (writeFile) {
        // The recorded content comes from memory, which already holds every flushed entry even if
        // a disk write failed.
        content = std::move(*writeFile);
        CloseRecording();
    } else {
        Settle();
        // With no file open, the disk copy is used once the sink has finished. If it cannot be
        // read, no replay is written.
        if (!ReadWholeFile(currentPath, content, MaxGameFileSize)) return;
    }
    Replace(replayPath, content);
    // A replay without a record of its own keeps whatever stood beside the last one; readers
    // believe a record only when its number deals the file's board, so that one is ignored.
    if (!dealText.empty()) Replace(DealRecordPath(replayPath), std::vector<uint8_t>(dealText.begin(), dealText.end()));
}

namespace {

// The header plus two bytes per board cell. For a board of 289 cells that is 8 + 578 = 586 bytes.
constexpr size_t BoardRecordSize = SaveReplay::HeaderSize + BoardCells * SaveReplay::DrawSize;

}  // namespace

// Counts both flushed and pending bytes. For example, with a 586-byte board record, 610 bytes
// gives 3 moves, while 606 bytes gives -1.
int SaveReplay::RecordedMoves() const {
    if (!writeFile) return -1;
    const size_t size = writeFile->size() + buffer.size();
    if (size < BoardRecordSize || (size - BoardRecordSize) % ClickSize != 0) return -1;
    return static_cast<int>((size - BoardRecordSize) / ClickSize);
}

namespace {

// The record is reset only after the size check, so a failed parse leaves the caller's record
// unchanged. A trailing part of a click is skipped.
bool ParseGameRecord(const std::vector<uint8_t>& bytes, GameRecord& record) {
    if (bytes.size() < BoardRecordSize) return false;
    record = GameRecord{};
    record.level = static_cast<int32_t>(GetLittleEndian(bytes.data(), 4));
    record.gameType = static_cast<int32_t>(GetLittleEndian(bytes.data() + 4, 4));
    size_t at = SaveReplay::HeaderSize;
    for (int i = 0; i < BoardCells; ++i, at += SaveReplay::DrawSize)
        record.draws.push_back(static_cast<int>(GetLittleEndian(bytes.data() + at, SaveReplay::DrawSize)));
    for (; at + SaveReplay::ClickSize <= bytes.size(); at += SaveReplay::ClickSize) {
        record.clicks.push_back({static_cast<int32_t>(GetLittleEndian(bytes.data() + at, 4)),
                                 static_cast<int32_t>(GetLittleEndian(bytes.data() + at + 4, 4))});
    }
    return true;
}

}  // namespace

bool ReadGameFile(const std::string& path, GameRecord& record) {
    std::vector<uint8_t> bytes;
    return ReadWholeFile(path, bytes, MaxGameFileSize) && ParseGameRecord(bytes, record);
}

bool SaveReplay::ReadRecord(GameRecord& record) const {
    if (RecordedMoves() < 0) return false;
    // The parse works on a copy. The earlier RecordedMoves check guarantees that writeFile is
    // open.
    std::vector<uint8_t> bytes(*writeFile);
    bytes.insert(bytes.end(), buffer.begin(), buffer.end());
    return ParseGameRecord(bytes, record);
}

void SaveReplay::KeepMoves(int moves) {
    const int recorded = RecordedMoves();
    // Pending entries are merged first, so the cut also covers clicks not yet flushed. For
    // example, keeping 3 of 5 moves resizes the file to the board record plus 24 bytes.
    if (moves < 0 || recorded <= moves || demoRunning) return;
    writeFile->insert(writeFile->end(), buffer.begin(), buffer.end());
    buffer.clear();
    writeFile->resize(BoardRecordSize + static_cast<size_t>(moves) * ClickSize);
    Replace(currentPath, *writeFile);
}

bool SaveReplay::ReadReplayHeader(int& level, int& gameType) const {
    Settle();
    // A file over the size limit is rejected before it is opened.
    if (!IsFileWithinSize(replayPath, MaxGameFileSize)) return false;
    File file(std::fopen(replayPath.c_str(), "rb"));
    uint8_t header[HeaderSize];
    if (!file || std::fread(header, 1, HeaderSize, file.get()) != HeaderSize) return false;
    auto readLevel = static_cast<int32_t>(GetLittleEndian(header, 4));
    auto readType = static_cast<int32_t>(GetLittleEndian(header + 4, 4));
    // Both values must lie in 0..2 before either output is written.
    if (!ValidHeaderValue(readLevel) || !ValidHeaderValue(readType)) return false;
    level = readLevel;
    gameType = readType;
    return true;
}

bool SaveReplay::OpenReplay() {
    Settle();
    // A file too large to be a real game is treated as no game at all.
    readFile.reset(IsFileWithinSize(replayPath, MaxGameFileSize) ? std::fopen(replayPath.c_str(), "rb")
                                                                 : nullptr);
    if (!readFile) return false;
    // A file shorter than its header simply has no entries: every read then fails.
    if (std::fseek(readFile.get(), HeaderSize, SEEK_SET) != 0) {
        readFile.reset();
        return false;
    }
    return true;
}

bool SaveReplay::ReadBytes(uint8_t* out, size_t count) {
    // A short read counts as failure, including a partial entry at the end of the file.
    return readFile && std::fread(out, 1, count, readFile.get()) == count;
}

bool SaveReplay::ReadRandom(int& value) {
    uint8_t bytes[DrawSize];
    if (!ReadBytes(bytes, DrawSize)) return false;
    // Draws are stored unsigned, so the value lies in 0..65535.
    value = static_cast<int>(GetLittleEndian(bytes, DrawSize));
    return true;
}

bool SaveReplay::ReadClick(int& x, int& y) {
    uint8_t bytes[ClickSize];
    if (!ReadBytes(bytes, ClickSize)) return false;
    // Coordinates are cast back to signed 32-bit, the same way ReadJournal and ParseGameRecord do.
    x = static_cast<int32_t>(GetLittleEndian(bytes, 4));
    y = static_cast<int32_t>(GetLittleEndian(bytes + 4, 4));
    return true;
}

void SaveReplay::CloseReplay() { readFile.reset(); }

}  // namespace rubello
