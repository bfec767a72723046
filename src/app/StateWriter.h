// The thread that writes the state folder's files off the frame path, always the newest state.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/FileSink.h"
#include "persistence/options_file.h"

namespace rubello {

// Owned by the program. The window thread posts options snapshots (copies, cheap to take) and
// the game's files; the thread encodes and writes them. What is posted while the thread is
// busy waits, and a newer post for the same file replaces a waiting one, so a burst of changes
// costs one write per file and every file ends with its newest content.
//
// Each round writes in the order of posting, a newer file taking the place of the one it
// replaces and newer options going behind every file posted before them: the options file
// names the moves of the saved game, so it never reaches the disk ahead of the game file that
// holds them (the game posts its file before its state is snapshot), and a file posted after
// the options (the move journal's clearing) lands after them. The thread starts with the first
// post and ends with Finish, which writes what still waits. Where the build cannot start threads
// (a web page), every post is written on the calling thread before it returns.
class StateWriter : public FileSink {
public:
    using OptionsWrite = std::function<void(OptionsSnapshot&)>;
    using FileWrite = std::function<void(const std::string& path, const std::vector<uint8_t>& content)>;

    // By default the options go to the state folder's "sv.dat" (WriteOptionsFile) and each
    // file is replaced atomically (WriteFileAtomically).
    explicit StateWriter(OptionsWrite writeOptions = {}, FileWrite writeFile = {});
    ~StateWriter() override;
    StateWriter(const StateWriter&) = delete;
    StateWriter& operator=(const StateWriter&) = delete;

    // Hands over the newest options and returns at once. After Finish the write happens on the
    // calling thread instead, so no state is ever dropped; the same holds for Replace.
    void Post(OptionsSnapshot snapshot);
    // FileSink: hands over a game file's newest content and returns at once.
    void Replace(const std::string& path, std::vector<uint8_t> content) override;
    // Waits until everything posted is written.
    void Settle() override;
    // Settle, then ends the thread. Posting afterwards starts no new thread.
    void Finish();

    // Options files written so far (tests and measurements).
    int OptionsWritesDone();

private:
    using PendingFile = std::pair<std::string, std::vector<uint8_t>>;

    // Starts the thread on the first post and wakes it; called with `lock` held by `guard`.
    void Wake(std::unique_lock<std::mutex>& guard);
    bool Waiting() const { return pendingOptions || !pendingFiles.empty(); }
    void Run();

    OptionsWrite writeOptions;
    FileWrite writeFile;
    std::mutex lock;
    std::condition_variable wake;  // something waits, or the thread is to end
    std::condition_variable idle;  // nothing waits and nothing is being written
    std::optional<OptionsSnapshot> pendingOptions;
    std::vector<PendingFile> pendingFiles;
    // How many of pendingFiles were posted before the pending options.
    size_t optionsAt = 0;
    bool writing = false;
    // Finish was called: the thread ends once nothing waits, and later posts write at once.
    bool finished = false;
    int optionsWritesDone = 0;
    std::thread thread;
};

}  // namespace rubello
