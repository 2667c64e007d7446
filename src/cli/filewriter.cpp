#include "cli/filewriter.h"

#include "data/tables.h"
#include "data/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tavrin {

namespace fs = std::filesystem;

namespace {

// Enough for any chain of links a system resolves (Linux stops at 40).
constexpr int MaxSymlinkHops = 40;

std::string errnoText(int error) { return std::strerror(error); }

// The file a write to `path` lands in: symlinks followed, even a dangling
// last one, as the shell's `>` does.
std::optional<fs::path> followLinks(fs::path path, std::string& reason)
{
    for (int hop = 0; hop < MaxSymlinkHops; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error)))
            return path;
        const fs::path target = fs::read_symlink(path, error);
        if (error) {
            reason = error.message();
            return std::nullopt;
        }
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    reason = errnoText(ELOOP);
    return std::nullopt;
}

// Writes all of `bytes` to `fd`, through interruptions and short writes.
int writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// A FIFO, a terminal or a device: renaming a file over it would replace the
// node itself, so it is written in place.
std::optional<std::string> writeInPlace(const fs::path& path, std::string_view bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errnoText(errno);
    int error = writeAll(fd, bytes);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error == 0 ? std::nullopt : std::optional(errnoText(error));
}

// Permissions a newly created file gets: 0666 less the process's umask.
mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Writes a temporary file in the target's directory and renames it over the
// target, so a reader sees the old file or the new one, never a part.
std::optional<std::string> replaceRegular(const fs::path& path, std::string_view bytes, mode_t mode)
{
    const fs::path directory = path.has_parent_path() ? path.parent_path() : fs::path(".");
    // Short, so that a target name near the 255-byte limit still leaves room.
    std::string temporary = (directory / ".tavrin-XXXXXX").string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return errnoText(errno);
    int error = writeAll(fd, bytes);
    if (error == 0 && ::fchmod(fd, mode) != 0)
        error = errno;
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    if (error == 0)
        return std::nullopt;
    ::unlink(temporary.c_str());
    return errnoText(error);
}

std::optional<std::string> writeTo(const fs::path& path, std::string_view bytes)
{
    std::string reason;
    const std::optional<fs::path> target = followLinks(path, reason);
    if (!target)
        return reason;
    struct stat status {};
    if (::stat(target->c_str(), &status) != 0) {
        if (errno != ENOENT)
            return errnoText(errno);
        return replaceRegular(*target, bytes, newFileMode());
    }
    if (S_ISDIR(status.st_mode))
        return errnoText(EISDIR);
    if (!S_ISREG(status.st_mode))
        return writeInPlace(*target, bytes);
    // A rename would replace even a read-only file; the shell's `>` would not.
    if (::access(target->c_str(), W_OK) != 0)
        return errnoText(errno);
    return replaceRegular(*target, bytes, status.st_mode & 07777);
}

} // namespace

std::optional<std::string> writeFileReplacing(const fs::path& path, std::string_view bytes)
{
    if (auto reason = writeTo(path, bytes))
        return "cannot write '" + shownLine(path.string()) + "': " + *reason;
    return std::nullopt;
}

} // namespace tavrin
