// The thread that writes the options file off the frame path, always the newest state.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "persistence/options_file.h"

namespace rubello {

// Owned by the program. The window thread posts snapshots (copies, cheap to take); the thread
// encodes and writes them one at a time. A snapshot posted while another still waits replaces
// it, so a burst of changes costs one write, and the file always ends with the newest state.
// The thread starts with the first post and ends with Finish, which writes what still waits.
class OptionsWriter {
public:
    using WriteFunction = std::function<void(OptionsSnapshot&)>;

    // `write` does one write; by default WriteOptionsFile (the state folder's "sv.dat").
    explicit OptionsWriter(WriteFunction write = {});
    ~OptionsWriter();
    OptionsWriter(const OptionsWriter&) = delete;
    OptionsWriter& operator=(const OptionsWriter&) = delete;

    // Hands over the newest state and returns at once. After Finish the write happens on the
    // calling thread instead, so no state is ever dropped.
    void Post(OptionsSnapshot snapshot);
    // Waits until every posted state is written.
    void Drain();
    // Drain, then ends the thread. Posting afterwards starts no new thread.
    void Finish();

    // Writes done so far (tests and measurements).
    int WritesDone();

private:
    void Run();

    WriteFunction write;
    std::mutex lock;
    std::condition_variable wake;  // a snapshot waits, or the thread is to end
    std::condition_variable idle;  // nothing waits and nothing is being written
    std::optional<OptionsSnapshot> pending;
    bool writing = false;
    bool stopping = false;
    bool finished = false;
    int writesDone = 0;
    std::thread thread;
};

}  // namespace rubello
