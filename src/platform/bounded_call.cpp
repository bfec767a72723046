// Runs a piece of work that may hang in the operating system for at most a given time.
#include "platform/bounded_call.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/threading.h"

namespace rubello {

bool RunWithin(std::chrono::milliseconds limit, std::function<void()> work) {
    // Without threads (a web page, whose audio never blocks a close) the work runs here.
    if (!CanStartThreads()) {
        work();
        return true;
    }
    struct Done {
        std::mutex lock;
        std::condition_variable signal;
        bool finished = false;
    };
    auto done = std::make_shared<Done>();
    std::thread worker([done, work = std::move(work)] {
        work();
        std::lock_guard guard(done->lock);
        done->finished = true;
        done->signal.notify_all();
    });
    bool finished;
    {
        std::unique_lock guard(done->lock);
        finished = done->signal.wait_for(guard, limit, [&] { return done->finished; });
    }
    // A thread blocked in the system cannot be ended from outside; one that missed its time
    // keeps only its own state and ends with the process at the latest.
    if (finished) {
        worker.join();
    } else {
        worker.detach();
    }
    return finished;
}

}  // namespace rubello
