// The game-file store: records a game's draws and clicks and reads them back for the replay.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/FileSink.h"

namespace rubello {

// One accepted click of a game file: the pixel position the move was made at.
struct RecordedClick {
    int x = 0;
    int y = 0;
    bool operator==(const RecordedClick&) const = default;
};

// A game file read into memory: its header, the board's draws and the moves.
struct GameRecord {
    int level = 0;
    int gameType = 0;
    std::vector<int> draws;
    std::vector<RecordedClick> clicks;
};

// Reads a whole game file: false when it cannot be read or does not hold a header and a whole
// board (a trailing part of a click is ignored).
bool ReadGameFile(const std::string& path, GameRecord& record);

// A game file is a header (level and game type, signed 32-bit each) followed by the entries in
// the order the game made them: 289 draws of the board (unsigned 16-bit), then one click per
// accepted move (x then y, signed 32-bit each); little-endian, no tags. Entries are told apart
// only by position, so a reader asks for them in the order the game did.
//
// Recording gathers entries in a buffer that reaches the current game file only at Flush; each
// flush replaces the file atomically, so the file on disk always ends at a completed move.
// With a sink the flushes are handed to it (the program's writer thread); the store waits for
// the sink before it reads its own files back. Recording operations do nothing while
// `demoRunning` is set.
class SaveReplay {
public:
    static constexpr int HeaderSize = 8;
    static constexpr int DrawSize = 2;
    static constexpr int ClickSize = 8;
    static constexpr int BufferSize = 100000;

    SaveReplay() = default;
    // Closes both files; entries not yet flushed are dropped.
    ~SaveReplay() = default;
    SaveReplay(const SaveReplay&) = delete;
    SaveReplay& operator=(const SaveReplay&) = delete;

    // The files become `prefix` followed by "_curr.dat", "_repl.dat" and (the journal)
    // "_move.dat". The prefix may hold a folder; the game passes its save prefix below the
    // state root.
    void SetNames(const std::string& prefix);
    // Reads the replay from another file (the replay verifier's).
    void SetReplayPath(const std::string& path) { replayPath = path; }
    const std::string& CurrentPath() const { return currentPath; }
    const std::string& JournalPath() const { return journalPath; }
    const std::string& ReplayPath() const { return replayPath; }
    // Where later writes go instead of replacing the files at once; none for the store's own
    // writes. Not owned; it must outlive the store's last write.
    void SetSink(FileSink* fileSink) { sink = fileSink; }

    // Starts a new current game file holding only the header, unless one is open. Entries still
    // pending belonged to the previous recording and are dropped. A header that cannot be
    // written is kept: the next flush that works writes the whole file.
    void StartRecording(int level, int gameType);
    // Stops recording this game for good: its file describes another game, so nothing more is
    // written to it and no replay is made of it. The next StartRecording records again.
    void Abandon();
    bool Abandoned() const { return abandoned; }
    // Continues the current game file of an interrupted game, unless one is open. A missing file
    // starts empty; a file that exists but cannot be read leaves the store without one.
    void OpenForAppend();
    // Appends the low 16 bits of a draw.
    void RecordRandom(int value);
    void RecordClick(int x, int y);
    // Writes the pending entries to the current game file when one is open, otherwise drops
    // them. If the file cannot be replaced the entries stay with the open file and reach the
    // disk at the next successful flush (each write carries the whole file).
    void Flush();
    void CloseRecording();
    // Writes the side record beside the current game file (the deal number, one line of JSON)
    // while a recording is open. The game file itself never changes format for it.
    void WriteDealRecord(const std::string& text);
    // Flushes, closes, and copies the current game file (as recorded, or as on disk when none
    // is open) to the replay file, and its side record beside it.
    void FinishRecording();
    bool IsRecording() const { return writeFile.has_value(); }

    // The side journal beside the current game file: an accepted click is written there at
    // once, while its move still plays, so that a crash or a kill does not lose it; the file
    // then holds the moves recorded before the click and the click (signed 32-bit each). The
    // game clears it when the move is saved or given up. Nothing is written unless a game is
    // being recorded.
    void JournalClick(int x, int y);
    void ClearJournal();
    // A click the journal holds (a move cut short by an abnormal end): the moves recorded
    // before it and its position. False when the journal is empty or missing.
    // A journal found is the store's to clear.
    bool ReadJournal(int& movesBefore, int& x, int& y);
    // Bytes recorded since the last flush.
    int Length() const { return static_cast<int>(buffer.size()); }

    // The game recorded so far (the open file and the entries not yet flushed); false when
    // nothing is being recorded or the record does not hold a whole board.
    bool ReadRecord(GameRecord& record) const;
    // Moves in the record so far; -1 when ReadRecord would fail.
    int RecordedMoves() const;
    // Keeps only the first `moves` moves of the record and rewrites the current game file,
    // so the file never holds a move that was taken back. Nothing happens unless the record
    // holds more moves than that.
    void KeepMoves(int moves);
    // A store that never touches a file: recording stays in memory and is dropped at Flush.
    // For games played only to compute a position.
    void Detach() { detached = true; }

    // Reads the replay file's header; true only when both integers were read, the level is
    // 0..2 and the game type 0..2. The outputs change only on success.
    bool ReadReplayHeader(int& level, int& gameType) const;
    // (Re)opens the replay file positioned at its first draw; false when it cannot be opened.
    bool OpenReplay();
    // The next draw (0..65535); false at the end of the file or without an open replay.
    bool ReadRandom(int& value);
    // The next click; false at the end of the file or without an open replay.
    bool ReadClick(int& x, int& y);
    void CloseReplay();

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { (void)std::fclose(file); }  // read only: nothing to lose
    };
    using File = std::unique_ptr<std::FILE, FileCloser>;

    bool ReadBytes(uint8_t* out, size_t count);
    // Flushes first when `bytes` more would overflow the buffer.
    void MakeRoom(int bytes);
    // Replaces `path` with `content` through the sink, or at once without one.
    void Replace(const std::string& path, const std::vector<uint8_t>& content);
    // Waits until the sink has written everything, before a file of ours is read back.
    void Settle() const;

    std::string currentPath = "def.dat";
    std::string replayPath = "def.dat";
    std::string journalPath = "def.dat";
    // A click was journalled and not cleared since.
    bool journalHeld = false;
    // The current game file while recording, as it should stand on disk; none when closed.
    std::optional<std::vector<uint8_t>> writeFile;
    File readFile;
    // Entries recorded since the last flush.
    std::vector<uint8_t> buffer;
    // The current game's side record, as written or found beside a resumed game's file.
    std::string dealText;
    bool detached = false;
    bool abandoned = false;
    FileSink* sink = nullptr;
};

}  // namespace rubello
