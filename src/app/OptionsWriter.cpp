// The thread that writes the options file off the frame path, always the newest state.
#include "app/OptionsWriter.h"

#include <utility>

#include "engine/settings_actions.h"

namespace rubello {

// An empty write function falls back to writing the options file itself.
OptionsWriter::OptionsWriter(WriteFunction writeFunction) : write(std::move(writeFunction)) {
    if (!write) write = [](OptionsSnapshot& snapshot) { WriteOptionsFile(snapshot); };
}

OptionsWriter::~OptionsWriter() { Finish(); }

void OptionsWriter::Post(OptionsSnapshot snapshot) {
    std::unique_lock<std::mutex> guard(lock);
    // Once finished, no thread is left to take the snapshot, so it is written here on the caller's
    // thread.
    if (finished) {
        guard.unlock();
        write(snapshot);
        guard.lock();
        ++writesDone;
        return;
    }
    // The replaced snapshot is freed after the lock is let go.
    std::optional<OptionsSnapshot> replaced = std::exchange(pending, std::move(snapshot));
    // The thread starts with the first post; a writer that is never posted to never starts one.
    if (!thread.joinable()) thread = std::thread(&OptionsWriter::Run, this);
    guard.unlock();
    wake.notify_one();
}

void OptionsWriter::Drain() {
    std::unique_lock<std::mutex> guard(lock);
    // Returns only when the newest posted snapshot has been written, not merely taken.
    idle.wait(guard, [this] { return !pending && !writing; });
}

void OptionsWriter::Finish() {
    {
        std::lock_guard<std::mutex> guard(lock);
        if (finished) return;
        // Run still writes a snapshot left pending before it stops, so the join below waits for
        // that last write.
        stopping = true;
        finished = true;
    }
    wake.notify_one();
    if (thread.joinable()) thread.join();
}

int OptionsWriter::WritesDone() {
    std::lock_guard<std::mutex> guard(lock);
    return writesDone;
}

void OptionsWriter::Run() {
    std::unique_lock<std::mutex> guard(lock);
    for (;;) {
        wake.wait(guard, [this] { return pending || stopping; });
        if (!pending) break;  // stopping with nothing left to write
        // Any later Post replaces `pending` while this write runs, so only the newest state waits.
        std::optional<OptionsSnapshot> snapshot = std::exchange(pending, std::nullopt);
        writing = true;
        guard.unlock();
        write(*snapshot);
        snapshot.reset();
        guard.lock();
        writing = false;
        ++writesDone;
        // If a newer snapshot came during the write, Drain keeps waiting for it.
        if (!pending) idle.notify_all();
    }
    idle.notify_all();
}

}  // namespace rubello
