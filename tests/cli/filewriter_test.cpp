/*
 * Checks writeFileReplacing, which returns no value on success and an error message on failure.
 * SetUp gives each test a fresh directory named from the test name and the process id, and
 * TearDown removes it. Most tests end with expectOnly, so any extra file the writer left beside
 * its target appears as an unexpected name. The cases cover a new file under a fixed umask, an
 * existing file's mode, live and dangling symlinks, a FIFO, a 255-character name, and paths that
 * must fail without leaving anything behind.
 */
#include "cli/filewriter.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace tavrin {
namespace {

namespace fs = std::filesystem;

// Binary mode makes the comparison see the exact bytes written, with no newline translation.
std::string contentsOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class FileWriter : public testing::Test {
protected:
    void SetUp() override
    {
        // The test name keeps tests apart, and the process id keeps concurrent runs of the same
        // test apart.
        m_dir = fs::path(testing::TempDir()) /
                ("tavrin-filewriter-" +
                 std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                 std::to_string(::getpid()));
        // remove_all first clears anything an earlier run left when it stopped before TearDown.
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
        // Sorting both lists makes the check ignore directory iteration order, which the
        // filesystem does not fix.
        std::sort(found.begin(), found.end());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(found, names);
    }

    fs::path m_dir;
};

TEST_F(FileWriter, NewFileGetsTheUsualPermissions)
{
    // A umask of 022 pins the expected mode to 0644 whatever the user's mask is. The old mask goes
    // back right after the call, so the rest of the process is unaffected.
    const mode_t mask = ::umask(022);
    EXPECT_EQ(writeFileReplacing(m_dir / "board.svg", "new"), std::nullopt);
    ::umask(mask);
    EXPECT_EQ(contentsOf(m_dir / "board.svg"), "new");
    // 0644 is 0666 with the 022 mask cleared, which is the mode an ordinarily created file gets.
    EXPECT_EQ(fs::status(m_dir / "board.svg").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
    expectOnly({"board.svg"});
}

TEST_F(FileWriter, ExistingFileIsReplacedWholeKeepingItsMode)
{
    // The old text is longer than "new", so a write that left the old tail in place would fail the
    // contents check. 0640 is not what a fresh file would get, so finding it afterwards shows the
    // mode was kept.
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
    // Link targets are relative and resolve from m_dir. dangling.svg names a file that does not
    // exist yet, so the write must create the target and leave the link as a link.
    fs::create_symlink("pictures/real.svg", m_dir / "link.svg");
    fs::create_symlink("pictures/new.svg", m_dir / "dangling.svg");

    EXPECT_EQ(writeFileReplacing(m_dir / "link.svg", "through the link"), std::nullopt);
    EXPECT_EQ(writeFileReplacing(m_dir / "dangling.svg", "made by the link"), std::nullopt);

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
    char text[32] = {};
    EXPECT_EQ(::read(reader, text, sizeof text), 13);
    ::close(reader);
    EXPECT_STREQ(text, "down the pipe");
    // If the writer had put a new regular file in its place, the path would no longer be a FIFO.
    EXPECT_TRUE(fs::is_fifo(fifo)) << "the FIFO was replaced by a file";
    expectOnly({"pipe"});
}

TEST_F(FileWriter, NameOfTheLongestLengthIsWritten)
{
    // 251 characters plus ".svg" makes 255, while the failing case below uses 260.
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
    // Each message is matched as a substring, so only the quoted part has to appear. The
    // control-character case expects the newline and escape bytes to be printed as \x escapes, not
    // raw.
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
    // After every failure, only "folder" remains and it is still empty, so no failed write left a
    // file or a temporary behind.
    expectOnly({"folder"});
    EXPECT_TRUE(fs::is_empty(m_dir / "folder"));
}

TEST_F(FileWriter, ReadOnlyFileIsNotReplaced)
{
    // Root bypasses file permission checks, so the refusal this test needs would not happen.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write any file";
    std::ofstream(m_dir / "kept.svg") << "kept";
    fs::permissions(m_dir / "kept.svg", fs::perms::owner_read);
    const std::optional<std::string> message = writeFileReplacing(m_dir / "kept.svg", "x");
    ASSERT_TRUE(message.has_value());
    EXPECT_NE(message->find("Permission denied"), std::string::npos) << *message;
    // The old text must survive, so a write that is refused must not replace the file by any other
    // means.
    EXPECT_EQ(contentsOf(m_dir / "kept.svg"), "kept");
}

} // namespace
} // namespace tavrin
