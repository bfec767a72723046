// The thread that writes the state folder's files off the frame path, always the newest state.
#include "app/StateWriter.h"

#include <algorithm>

#include "common/SaveProblems.h"
#include "engine/settings_actions.h"
#include "platform/threading.h"

namespace rubello {

StateWriter::StateWriter(OptionsWrite writeOptionsFunction, FileWrite writeFileFunction)
    : writeOptions(std::move(writeOptionsFunction)), writeFile(std::move(writeFileFunction)) {
    // Failures reach the player through SaveProblems; the next post tries again.
    // Where no thread can start, every post is written at once, as after Finish.
    finished = !CanStartThreads();
    if (!writeOptions) writeOptions = [](OptionsSnapshot& snapshot) { (void)WriteOptionsFile(snapshot); };
    if (!writeFile) {
        writeFile = [](const std::string& path, const std::vector<uint8_t>& content) {
            SaveProblems::Write(path, content.data(), content.size());
        };
    }
}

StateWriter::~StateWriter() { Finish(); }

void StateWriter::Post(OptionsSnapshot snapshot) {
    std::unique_lock<std::mutex> guard(lock);
    if (finished) {
        guard.unlock();
        writeOptions(snapshot);
        guard.lock();
        ++optionsWritesDone;
        return;
    }
    // The replaced snapshot is freed after the lock is let go. The options go behind every
    // file posted so far, and ahead of what comes later.
    std::optional<OptionsSnapshot> replaced = std::exchange(pendingOptions, std::move(snapshot));
    optionsAt = pendingFiles.size();
    Wake(guard);
}

void StateWriter::Replace(const std::string& path, std::vector<uint8_t> content) {
    std::unique_lock<std::mutex> guard(lock);
    if (finished) {
        guard.unlock();
        writeFile(path, content);
        return;
    }
    auto waiting = std::find_if(pendingFiles.begin(), pendingFiles.end(),
                                [&](const PendingFile& file) { return file.first == path; });
    if (waiting != pendingFiles.end()) {
        std::swap(waiting->second, content);
    } else {
        pendingFiles.emplace_back(path, std::move(content));
    }
    Wake(guard);
}

void StateWriter::Wake(std::unique_lock<std::mutex>& guard) {
    if (!thread.joinable()) thread = std::thread(&StateWriter::Run, this);
    guard.unlock();
    wake.notify_one();
}

void StateWriter::Settle() {
    std::unique_lock<std::mutex> guard(lock);
    idle.wait(guard, [this] { return !Waiting() && !writing; });
}

void StateWriter::Finish() {
    {
        std::lock_guard<std::mutex> guard(lock);
        if (finished) return;
        finished = true;
    }
    wake.notify_one();
    if (thread.joinable()) thread.join();
}

int StateWriter::OptionsWritesDone() {
    std::lock_guard<std::mutex> guard(lock);
    return optionsWritesDone;
}

void StateWriter::Run() {
    std::unique_lock<std::mutex> guard(lock);
    for (;;) {
        wake.wait(guard, [this] { return Waiting() || finished; });
        if (!Waiting()) break;  // finishing with nothing left to write
        std::vector<PendingFile> files = std::exchange(pendingFiles, {});
        std::optional<OptionsSnapshot> options = std::exchange(pendingOptions, std::nullopt);
        const bool withOptions = options.has_value();
        const size_t filesBeforeOptions = withOptions ? std::min(optionsAt, files.size()) : files.size();
        writing = true;
        guard.unlock();
        for (size_t i = 0; i < filesBeforeOptions; ++i) writeFile(files[i].first, files[i].second);
        if (withOptions) writeOptions(*options);
        for (size_t i = filesBeforeOptions; i < files.size(); ++i) writeFile(files[i].first, files[i].second);
        files.clear();
        options.reset();
        guard.lock();
        writing = false;
        if (withOptions) ++optionsWritesDone;
        if (!Waiting()) idle.notify_all();
    }
    idle.notify_all();
}

}  // namespace rubello
