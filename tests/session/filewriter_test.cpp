/*
 * Exercises writeFileReplacing and FileTransaction in a fresh temporary folder per test. The cases
 * cover new and replaced files keeping mode, owner and group, symlinks and FIFOs written through,
 * long and bad names, and failures that must leave the folder as it was. They also cover rollback
 * of a multi-file commit and signals that arrive while files are staged. After a write, expectOnly
 * checks that no temporary is left beside the targets. Several tests fork, change the umask or
 * change permissions, and they set these back before the fixture removes the folder.
 */
#include "session/filewriter.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace tavrin {
namespace {

namespace fs = std::filesystem;

std::string contentsOf(const fs::path& path)
{
    // Opened in binary mode so contents compare byte for byte.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class FileWriter : public testing::Test {
protected:
    void SetUp() override
    {
        // The folder name joins the test name and the process id, so tests and parallel runs never
        // share one; leftovers of an earlier run are removed first.
        m_dir = fs::path(testing::TempDir()) /
                ("tavrin-filewriter-" +
                 std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                 std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // The directory holds exactly `names`: no temporary is left behind.
    void expectOnly(std::vector<std::string> names) const
    {
        std::vector<std::string> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(m_dir))
            found.push_back(entry.path().filename().string());
        // Both lists are sorted so the check does not depend on the order the directory lists its
        // entries.
        std::sort(found.begin(), found.end());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(found, names);
    }

    fs::path m_dir;
};

TEST_F(FileWriter, NewFileGetsTheUsualPermissions)
{
    // A fixed umask of 022 makes rw-r--r-- the expected mode; the old mask is restored right after
    // the write.
    const mode_t mask = ::umask(022);
    EXPECT_EQ(writeFileReplacing(m_dir / "board.svg", "new"), std::nullopt);
    ::umask(mask);
    EXPECT_EQ(contentsOf(m_dir / "board.svg"), "new");
    EXPECT_EQ(fs::status(m_dir / "board.svg").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
    expectOnly({"board.svg"});
}

TEST_F(FileWriter, ExistingFileIsReplacedWholeKeepingItsMode)
{
    // The old text is longer than the new, so a write that did not truncate would leave a tail and
    // fail the contents check.
    std::ofstream(m_dir / "board.svg") << "an old and longer picture";
    const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(m_dir / "board.svg", mode);
    EXPECT_EQ(writeFileReplacing(m_dir / "board.svg", "new"), std::nullopt);
    EXPECT_EQ(contentsOf(m_dir / "board.svg"), "new");
    EXPECT_EQ(fs::status(m_dir / "board.svg").permissions(), mode);
    expectOnly({"board.svg"});
}

TEST_F(FileWriter, SymlinkIsFollowedToItsTarget)
{
    fs::create_directories(m_dir / "pictures");
    std::ofstream(m_dir / "pictures/real.svg") << "old";
    // Link targets are relative to the link's folder; the dangling link names a file that does not
    // exist yet, which the write must create through it.
    fs::create_symlink("pictures/real.svg", m_dir / "link.svg");
    fs::create_symlink("pictures/new.svg", m_dir / "dangling.svg");

    EXPECT_EQ(writeFileReplacing(m_dir / "link.svg", "through the link"), std::nullopt);
    EXPECT_EQ(writeFileReplacing(m_dir / "dangling.svg", "made by the link"), std::nullopt);

    // Both paths must still be links afterwards: the writes went to their targets, not over the
    // links.
    EXPECT_TRUE(fs::is_symlink(m_dir / "link.svg"));
    EXPECT_TRUE(fs::is_symlink(m_dir / "dangling.svg"));
    EXPECT_EQ(contentsOf(m_dir / "pictures/real.svg"), "through the link");
    EXPECT_EQ(contentsOf(m_dir / "pictures/new.svg"), "made by the link");
    expectOnly({"dangling.svg", "link.svg", "pictures"});
}

TEST_F(FileWriter, FifoIsWrittenInPlace)
{
    const fs::path fifo = m_dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A reader that never blocks, so a writer that misses the FIFO fails the test.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(writeFileReplacing(fifo, "down the pipe"), std::nullopt);
    // The buffer is zero-filled and larger than the message, so EXPECT_STREQ finds a terminator
    // after the 13 bytes of "down the pipe".
    char text[32] = {};
    EXPECT_EQ(::read(reader, text, sizeof text), 13);
    ::close(reader);
    EXPECT_STREQ(text, "down the pipe");
    EXPECT_TRUE(fs::is_fifo(fifo)) << "the FIFO was replaced by a file";
    expectOnly({"pipe"});
}

TEST_F(FileWriter, NameOfTheLongestLengthIsWritten)
{
    // 251 'n' plus ".svg" is 255 characters, the usual longest file name.
    const std::string name = std::string(251, 'n') + ".svg";
    EXPECT_EQ(writeFileReplacing(m_dir / name, "long"), std::nullopt);
    EXPECT_EQ(contentsOf(m_dir / name), "long");
    expectOnly({name});
}

TEST_F(FileWriter, FailureNamesTheFileAndTheReasonAndLeavesNothing)
{
    fs::create_directories(m_dir / "folder");
    struct Case {
        const char* name;
        fs::path path;
        std::string message;
    };
    // Messages are matched as substrings. Control characters appear escaped as \x0A and \x1B, and
    // a 260-character name is shown shortened, ending in an ellipsis.
    const Case cases[] = {
        {"missing directory", m_dir / "nowhere/board.svg",
         "cannot write '" + (m_dir / "nowhere/board.svg").string() +
             "': No such file or directory"},
        {"directory", m_dir / "folder", "'" + (m_dir / "folder").string() + "': Is a directory"},
        {"control characters in the name", m_dir / "nowhere/a\nb\x1B[31m.svg",
         "nowhere/a\\x0Ab\\x1B[31m.svg': No such file"},
        {"name past the system's limit", m_dir / (std::string(256, 'n') + ".svg"),
         "\u2026': File name too long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<std::string> message = writeFileReplacing(c.path, "x");
        ASSERT_TRUE(message.has_value());
        EXPECT_NE(message->find(c.message), std::string::npos) << *message;
    }
    // The folder case must leave "folder" empty and in place: failed writes leave no temporary
    // anywhere.
    expectOnly({"folder"});
    EXPECT_TRUE(fs::is_empty(m_dir / "folder"));
}

TEST_F(FileWriter, ReadOnlyFileIsNotReplaced)
{
    // Permission bits do not stop root, so the test means nothing as root.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write any file";
    std::ofstream(m_dir / "kept.svg") << "kept";
    fs::permissions(m_dir / "kept.svg", fs::perms::owner_read);
    const std::optional<std::string> message = writeFileReplacing(m_dir / "kept.svg", "x");
    ASSERT_TRUE(message.has_value());
    EXPECT_NE(message->find("Permission denied"), std::string::npos) << *message;
    EXPECT_EQ(contentsOf(m_dir / "kept.svg"), "kept");
}

// A rename that fails puts back every file already replaced and removes the
// new ones, so the folder is as it was.
TEST_F(FileWriter, FailedRenamePutsBackTheFilesAlreadyReplaced)
{
    std::ofstream(m_dir / "a.svg") << "old a";
    std::ofstream(m_dir / "b.svg") << "old b";
    // Three files are staged: one new file and two replacements. Replacing b with a folder before
    // commit makes b's rename fail, so a must get its old text back and new.svg must be gone.
    FileTransaction files;
    EXPECT_EQ(files.stage(m_dir / "new.svg", "new"), std::nullopt);
    EXPECT_EQ(files.stage(m_dir / "a.svg", "new a"), std::nullopt);
    EXPECT_EQ(files.stage(m_dir / "b.svg", "new b"), std::nullopt);
    // Something else puts a folder where b was, after it was written.
    fs::remove(m_dir / "b.svg");
    fs::create_directories(m_dir / "b.svg/inside");
    const std::optional<std::string> message = files.commit();
    ASSERT_TRUE(message.has_value());
    EXPECT_NE(message->find("cannot write '" + (m_dir / "b.svg").string() + "'"), std::string::npos)
        << *message;
    EXPECT_EQ(contentsOf(m_dir / "a.svg"), "old a");
    // b.svg is now the folder put there, and nothing else remains.
    expectOnly({"a.svg", "b.svg"});
}

// Whether the file system of `folder` makes files without a name (O_TMPFILE).
bool makesUnnamedFiles(const fs::path& folder)
{
#ifdef O_TMPFILE
    // O_TMPFILE asks for an unnamed file in the folder; a file system that refuses it gives a
    // negative descriptor, and the answer is false.
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
#else
    return false;
#endif
}

// Ended by a signal while its files wait to be renamed into place,
// tavrin-find leaves no temporary and ends as the signal says; SIGKILL,
// which no handler sees, too where the files wait without a name.
TEST_F(FileWriter, SignalDuringAWriteRemovesTheTemporaries)
{
    // SIGINT and SIGTERM can reach a handler. SIGKILL is checked only where unnamed files exist,
    // since a named temporary cannot be removed after it.
    for (const int signal : {SIGINT, SIGTERM, SIGKILL}) {
        SCOPED_TRACE(::strsignal(signal));
        if (signal == SIGKILL && !makesUnnamedFiles(m_dir))
            continue;
        std::ofstream(m_dir / "a.svg") << "old";
        // The pipe lets the parent wait until the child has staged its file before it sends the
        // signal.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FileTransaction files;
            // 1 << 20 is one MiB of 'x'. The child then sleeps until the signal comes and never
            // returns into the test.
            files.stage(m_dir / "a.svg", std::string(1 << 20, 'x'));
            (void)::write(ready[1], "s", 1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char staged = 0;
        EXPECT_EQ(::read(ready[0], &staged, 1), 1);
        ::close(ready[0]);
        ::kill(child, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The child must end by the very signal sent, not by a normal exit.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        // Nothing was committed, so a.svg keeps its old text.
        EXPECT_EQ(contentsOf(m_dir / "a.svg"), "old");
        expectOnly({"a.svg"});
    }
}

// A FIFO whose reader goes away is a failed write, not a silent death.
TEST_F(FileWriter, FifoWhoseReaderQuitsCannotBeWritten)
{
    const fs::path fifo = m_dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The reader takes a single byte and closes, so most of the 4 MiB (1 << 22) written afterwards
    // meets a pipe with no reader.
    std::thread reader([&fifo] {
        const int fd = ::open(fifo.c_str(), O_RDONLY);
        char first = 0;
        (void)::read(fd, &first, 1);
        ::close(fd);
    });
    const std::optional<std::string> message =
        writeFileReplacing(fifo, std::string(std::size_t{1} << 22, 'x'));
    reader.join();
    ASSERT_TRUE(message.has_value());
    // The failure must come back as a message naming Broken pipe; the test process has to survive
    // to read it.
    EXPECT_NE(message->find("cannot write '" + fifo.string() + "': Broken pipe"), std::string::npos)
        << *message;
}

TEST_F(FileWriter, ReplacementKeepsOwnerAndGroupButNoSetIdBits)
{
    const fs::path file = m_dir / "run.wav";
    std::ofstream(file) << "old";
    // Only root may give a file to someone else.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    }
    // 06754 is 0754 plus setuid and setgid. After the replacement the low twelve bits must be
    // 0754: the set-id bits go and the rest stay.
    ASSERT_EQ(::chmod(file.c_str(), 06754), 0);
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    EXPECT_EQ(writeFileReplacing(file, "new"), std::nullopt);
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_mode & 07777, 0754u);
    expectOnly({"run.wav"});
}

// The file could be written, but a replacement needs a new file beside it:
// the message says it is the folder that cannot be written.
TEST_F(FileWriter, WritableFileInAReadOnlyFolderNamesTheFolder)
{
    const fs::path folder = m_dir / "locked";
    fs::create_directories(folder);
    std::ofstream(folder / "board.svg") << "old";
    ::chmod((folder / "board.svg").c_str(), 0666);
    ::chmod(folder.c_str(), 0555);
    // The child's message comes back through this pipe, since the write runs in another process.
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Root may write any folder: the write is tried as nobody.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(2);
        // A successful write gives "written", which does not contain the expected message, so
        // success fails the check.
        const std::string message =
            writeFileReplacing(folder / "board.svg", "new").value_or("written");
        (void)::write(pipeFds[1], message.data(), message.size());
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string message;
    char buffer[512];
    for (ssize_t got; (got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        message.append(buffer, static_cast<std::size_t>(got));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::chmod(folder.c_str(), 0755);
    EXPECT_NE(message.find("cannot write '" + (folder / "board.svg").string() +
                           "': the directory '" + folder.string() + "' cannot be written"),
              std::string::npos)
        << message;
    EXPECT_EQ(contentsOf(folder / "board.svg"), "old");
}

} // namespace
} // namespace tavrin
