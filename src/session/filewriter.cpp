#include "session/filewriter.h"

#include "data/tables.h"
#include "data/textfile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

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
// node itself, so it is written in place. A reader that goes away must give a
// message, not end the process, so SIGPIPE is ignored meanwhile.
std::optional<std::string> writeInPlace(const fs::path& path, std::string_view bytes)
{
    struct sigaction ignore {
    }, previous{};
    ignore.sa_handler = SIG_IGN;
    ::sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, &previous);
    int error = 0;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = errno;
    } else {
        error = writeAll(fd, bytes);
        if (::close(fd) != 0 && error == 0)
            error = errno;
    }
    ::sigaction(SIGPIPE, &previous, nullptr);
    return error == 0 ? std::nullopt : std::optional(errnoText(error));
}

// Permissions a newly created file gets: 0666 less the process's umask.
mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

fs::path folderOf(const fs::path& path)
{
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

// Makes a new, empty `.tavrin-XXXXXX` file beside `target`; its descriptor,
// or -1 with `reason` set.
int makeTemporary(const fs::path& target, std::string& name, std::string& reason)
{
    // Short, so that a target name near the 255-byte limit still leaves room.
    name = (folderOf(target) / ".tavrin-XXXXXX").string();
    const int fd = ::mkstemp(name.data());
    if (fd >= 0)
        return fd;
    const int error = errno;
    reason = errnoText(error);
    // The file itself may be writable: say what stops the replacement.
    if (error == EACCES || error == EPERM || error == EROFS)
        reason = "the directory '" + shownFileName(folderOf(target).string()) +
                 "' cannot be written: " + reason;
    return -1;
}

// The old file's owner and group where the process may set them; its
// permissions without setuid and setgid, which a new content must not inherit.
int copyOwnerAndMode(int fd, const struct stat* old)
{
    if (old && ::fchown(fd, old->st_uid, old->st_gid) != 0 && errno == EPERM)
        (void)::fchown(fd, static_cast<uid_t>(-1), old->st_gid);
    const mode_t mode = old ? old->st_mode & 07777 & ~mode_t{S_ISUID | S_ISGID} : newFileMode();
    return ::fchmod(fd, mode) == 0 ? 0 : errno;
}

int fillFile(int fd, std::string_view bytes, const struct stat* old)
{
    int error = writeAll(fd, bytes);
    if (error == 0)
        error = copyOwnerAndMode(fd, old);
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    return error;
}

int fillTemporary(int fd, std::string_view bytes, const struct stat* old)
{
    int error = fillFile(fd, bytes, old);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

// A file without a name in the target's folder: a process killed before it
// is linked leaves nothing behind. -1 where the file system makes none.
int makeUnnamed(const fs::path& target)
{
#ifdef O_TMPFILE
    return ::open(folderOf(target).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
#else
    (void)target;
    return -1;
#endif
}

// Gives the unnamed file `fd` the free hidden name `name`; errno on failure.
int linkUnnamed(int fd, const std::string& name)
{
    // Through /proc any process may link it; AT_EMPTY_PATH needs a privilege.
    const std::string procPath = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
#ifdef AT_EMPTY_PATH
    if (::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0)
        return 0;
#endif
    return errno;
}

// Copies the whole unnamed file `from` into the new file `to`, for when it
// cannot be linked (no /proc).
int copyUnnamed(int from, int to)
{
    char buffer[65536];
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(from, buffer, sizeof buffer, at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            break;
        if (const int error = writeAll(to, {buffer, static_cast<std::size_t>(got)}))
            return error;
        at += got;
    }
    struct stat status {};
    if (::fstat(from, &status) != 0)
        return errno;
    (void)::fchown(to, status.st_uid, status.st_gid);
    if (::fchmod(to, status.st_mode & 07777) != 0 || ::fsync(to) != 0)
        return errno;
    return 0;
}

// A name for the old file while its replacement is renamed over it: a hard
// link, so that the target never goes missing.
std::optional<std::string> linkBackup(const fs::path& target, std::string& backup)
{
    std::string reason;
    const int fd = makeTemporary(target, backup, reason);
    if (fd < 0)
        return reason;
    ::close(fd);
    ::unlink(backup.c_str());
    if (::link(target.c_str(), backup.c_str()) == 0)
        return std::nullopt;
    // A file system without hard links: move the old file aside instead.
    if (::rename(target.c_str(), backup.c_str()) == 0)
        return std::nullopt;
    return errnoText(errno);
}

std::string cannotWrite(const fs::path& path, const std::string& reason)
{
    return "cannot write '" + shownPath(path) + "': " + reason;
}

} // namespace

FileTransaction::~FileTransaction()
{
    for (const Staged& staged : m_staged)
        remove(staged.temporary);
}

void FileTransaction::remove(const std::string& temporary)
{
    ::unlink(temporary.c_str());
    m_temporaries.forget(temporary);
}

std::optional<std::string> FileTransaction::stage(const fs::path& path, std::string_view bytes)
{
    struct stat status {};
    // /dev/stdout leads through /proc to a pipe that no path names: what the
    // links reach is judged first.
    if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) &&
        !S_ISDIR(status.st_mode)) {
        if (auto failed = writeInPlace(path, bytes))
            return cannotWrite(path, *failed);
        return std::nullopt;
    }
    std::string reason;
    const std::optional<fs::path> target = followLinks(path, reason);
    if (!target)
        return cannotWrite(path, reason);
    const bool exists = ::stat(target->c_str(), &status) == 0;
    if (!exists && errno != ENOENT)
        return cannotWrite(path, errnoText(errno));
    if (exists && S_ISDIR(status.st_mode))
        return cannotWrite(path, errnoText(EISDIR));
    if (exists && !S_ISREG(status.st_mode)) {
        if (auto failed = writeInPlace(*target, bytes))
            return cannotWrite(path, *failed);
        return std::nullopt;
    }
    // A rename would replace even a read-only file; the shell's `>` would not.
    if (exists && ::access(target->c_str(), W_OK) != 0)
        return cannotWrite(path, errnoText(errno));
    Staged staged{path, *target, {}, {}, {}, false};
    // Named only as it is renamed into place, so that even SIGKILL, which
    // no handler sees, leaves no temporary meanwhile.
    if (const int unnamed = makeUnnamed(*target); unnamed >= 0) {
        staged.unnamed.fd = unnamed;
        if (const int error = fillFile(unnamed, bytes, exists ? &status : nullptr))
            return cannotWrite(path, errnoText(error));
        m_staged.push_back(std::move(staged));
        return std::nullopt;
    }
    const int fd = makeTemporary(*target, staged.temporary, reason);
    if (fd < 0)
        return cannotWrite(path, reason);
    m_temporaries.add(staged.temporary);
    if (const int error = fillTemporary(fd, bytes, exists ? &status : nullptr)) {
        remove(staged.temporary);
        return cannotWrite(path, errnoText(error));
    }
    m_staged.push_back(std::move(staged));
    return std::nullopt;
}

FileTransaction::Descriptor::~Descriptor()
{
    if (fd >= 0)
        ::close(fd);
}

// The unnamed file of `staged` under a hidden name beside its target.
std::optional<std::string> FileTransaction::nameUnnamed(Staged& staged)
{
    std::string reason;
    const int placeholder = makeTemporary(staged.target, staged.temporary, reason);
    if (placeholder < 0)
        return reason;
    ::close(placeholder);
    m_temporaries.add(staged.temporary);
    const Descriptor unnamed(std::move(staged.unnamed)); // closed on return
    if (::unlink(staged.temporary.c_str()) == 0 && linkUnnamed(unnamed.fd, staged.temporary) == 0)
        return std::nullopt;
    // It cannot be linked: copied into a named temporary, as without O_TMPFILE.
    const int named =
        ::open(staged.temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (named < 0)
        return errnoText(errno);
    int error = copyUnnamed(unnamed.fd, named);
    if (::close(named) != 0 && error == 0)
        error = errno;
    return error == 0 ? std::nullopt : std::optional(errnoText(error));
}

std::optional<std::string> FileTransaction::replace(Staged& staged)
{
    struct stat status {};
    if (::lstat(staged.target.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode))
            return errnoText(EISDIR);
        std::string backup;
        if (auto failed = linkBackup(staged.target, backup))
            return failed;
        staged.backup = backup;
        m_temporaries.add(backup);
    }
    if (staged.unnamed.fd >= 0)
        if (auto failed = nameUnnamed(staged))
            return failed;
    if (::rename(staged.temporary.c_str(), staged.target.c_str()) != 0)
        return errnoText(errno);
    staged.inPlace = true;
    m_temporaries.forget(staged.temporary);
    return std::nullopt;
}

void FileTransaction::rollBack(std::size_t replaced)
{
    for (std::size_t i = replaced; i-- > 0;) {
        const Staged& staged = m_staged[i];
        if (staged.backup) {
            ::rename(staged.backup->c_str(), staged.target.c_str());
            // When the failed rename left the target as it was, the backup
            // is a second link to it, which rename leaves in place.
            if (sameFile(*staged.backup, staged.target))
                ::unlink(staged.backup->c_str());
            m_temporaries.forget(*staged.backup);
        } else if (staged.inPlace) {
            ::unlink(staged.target.c_str()); // a new file, already in place
        }
    }
}

std::optional<std::string> FileTransaction::commit()
{
    for (std::size_t i = 0; i < m_staged.size(); ++i) {
        if (auto failed = replace(m_staged[i])) {
            const std::string message = cannotWrite(m_staged[i].shown, *failed);
            rollBack(i + 1);
            for (const Staged& staged : m_staged)
                remove(staged.temporary);
            m_staged.clear();
            return message;
        }
    }
    for (const Staged& staged : m_staged)
        if (staged.backup) {
            ::unlink(staged.backup->c_str());
            m_temporaries.forget(*staged.backup);
        }
    m_staged.clear();
    return std::nullopt;
}

std::optional<std::string> writeFileReplacing(const fs::path& path, std::string_view bytes)
{
    FileTransaction transaction;
    if (auto failed = transaction.stage(path, bytes))
        return failed;
    return transaction.commit();
}

namespace {

// The folder a write lands in, resolved, and the file's name in it.
fs::path resolvedFolderAndName(const fs::path& target)
{
    std::error_code error;
    const fs::path folder = fs::weakly_canonical(fs::absolute(folderOf(target), error), error);
    return folder / target.filename();
}

} // namespace

bool sameFile(const fs::path& a, const fs::path& b)
{
    std::string unused;
    const fs::path targetA = followLinks(a, unused).value_or(a);
    const fs::path targetB = followLinks(b, unused).value_or(b);
    struct stat statusA {
    }, statusB{};
    if (::stat(targetA.c_str(), &statusA) == 0 && ::stat(targetB.c_str(), &statusB) == 0 &&
        statusA.st_dev == statusB.st_dev && statusA.st_ino == statusB.st_ino)
        return true;
    return resolvedFolderAndName(targetA) == resolvedFolderAndName(targetB);
}

} // namespace tavrin
