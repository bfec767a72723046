// A web page's C library has no eventfd. The one user, the watch for a later start's request
// (InstanceLock::WatchRequests), then reports that it cannot watch: a page keeps other tabs out
// through the browser's own lock and has no second start to answer.
#include <sys/eventfd.h>

#include <cerrno>

extern "C" int eventfd(unsigned int /*initial*/, int /*flags*/) {
    errno = ENOSYS;
    return -1;
}
