// Bounded whole-file reading and atomic replacement of files the game writes.
#include "common/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace rubello {

namespace {

// What mkstemp appends to a file's name for its temporary twin: the marker and six characters.
constexpr std::string_view TemporaryMarker = ".tmp";
constexpr const char* TemporarySuffix = ".tmpXXXXXX";
constexpr size_t TemporaryRandomLength = 6;

bool IsTemporaryName(const std::string& name) {
    const size_t tail = TemporaryMarker.size() + TemporaryRandomLength;
    if (name.size() <= tail || name.compare(name.size() - tail, TemporaryMarker.size(), TemporaryMarker) != 0)
        return false;
    for (size_t i = name.size() - TemporaryRandomLength; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

bool SetWhy(std::string* why, std::string text) {
    if (why) *why = std::move(text);
    return false;
}

std::string TooLarge(size_t maxSize) { return "larger than " + std::to_string(maxSize) + " bytes"; }

std::string OpenFailure(int error) { return error == ENOENT ? "no such file" : std::strerror(error); }

// Checks an open file: a regular file no larger than `maxSize`.
bool CheckOpenFile(int fd, size_t maxSize, struct stat& st, std::string* why) {
    if (::fstat(fd, &st) != 0) return SetWhy(why, std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return SetWhy(why, S_ISDIR(st.st_mode) ? "is a folder" : "not a regular file");
    if (static_cast<uintmax_t>(st.st_size) > maxSize) return SetWhy(why, TooLarge(maxSize));
    return true;
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out, size_t maxSize, std::string* why) {
    // Only a regular file is read: a folder or a device under a data file's name is an error,
    // not something to read from. O_NONBLOCK keeps a named pipe from blocking the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return SetWhy(why, OpenFailure(errno));
    struct stat st {};
    bool ok = CheckOpenFile(fd, maxSize, st, why);
    std::vector<uint8_t> bytes;
    if (ok) bytes.reserve(static_cast<size_t>(st.st_size));
    uint8_t chunk[64 * 1024];
    while (ok) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n == 0) break;
        if (n < 0) {
            ok = errno == EINTR || SetWhy(why, std::strerror(errno));
            continue;
        }
        // A file growing while it is read is held to the same bound.
        if (bytes.size() + static_cast<size_t>(n) > maxSize)
            ok = SetWhy(why, TooLarge(maxSize));
        else
            bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    if (ok) out.swap(bytes);
    return ok;
}

bool IsFileWithinSize(const std::string& path, size_t maxSize, std::string* why) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return SetWhy(why, OpenFailure(errno));
    struct stat st {};
    const bool ok = CheckOpenFile(fd, maxSize, st, why);
    ::close(fd);
    return ok;
}

namespace {

bool WriteAll(int fd, const uint8_t* p, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Makes a finished rename survive a power cut: the new name is in the folder's own blocks.
// Its outcome is not a failure of the write: the new file is in place whatever it returns, and
// some file systems do not sync folders at all.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool WriteFileAtomically(const std::string& path, const void* data, size_t size, std::string* why) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);

    std::string temp = path + TemporarySuffix;
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return SetWhy(why, std::strerror(errno));
    // mkstemp creates the file readable by its owner only; game files are ordinary files.
    ::fchmod(fd, 0644);
    // The content reaches the disk before the rename, so the name never points at a file
    // whose blocks were not written yet (an empty file after a power cut).
    bool ok = WriteAll(fd, static_cast<const uint8_t*>(data), size) && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return SetWhy(why, std::strerror(error));
    }
    SyncFolder(target.has_parent_path() ? target.parent_path().string() : ".");
    return true;
}

int RemoveStaleTemporaries(const std::string& folder, int minAgeSeconds) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto oldest = fs::file_time_type::clock::now() - std::chrono::seconds(minAgeSeconds);
    int removed = 0;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code entryError;
        if (!it->is_regular_file(entryError) || !IsTemporaryName(it->path().filename().string())) continue;
        const auto written = it->last_write_time(entryError);
        if (!entryError && written < oldest && fs::remove(it->path(), entryError)) ++removed;
    }
    return removed;
}

}  // namespace rubello
