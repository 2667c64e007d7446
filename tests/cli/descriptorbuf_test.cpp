/*
 * Tests for DescriptorBuf, a stream buffer over a raw file descriptor. Text written through a
 * std::ostream must reach a pipe byte for byte, with no error recorded. When the descriptor
 * refuses the bytes (a full device or a closed descriptor), the stream must go bad and error()
 * must hold the system's reason text.
 */
#include "cli/descriptorbuf.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <ostream>
#include <string>

namespace tavrin {
namespace {

// Output bigger than the buffer, so writing fails before the final flush too.
void writeLines(std::ostream& out)
{
    // 20000 lines of 13 bytes, 260000 bytes in all.
    for (int i = 0; i < 20000; ++i)
        out << "x 3 2 0 1 0 \n";
    out.flush();
}

TEST(DescriptorBuf, PassesTheOutputThrough)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    {
        // Inner scope, so the buffer is destroyed before the write end is closed.
        DescriptorBuf buffer(ends[1]);
        std::ostream out(&buffer);
        out << "348 voicings found\n" << std::flush;
        EXPECT_TRUE(out.good());
        EXPECT_EQ(buffer.error(), std::nullopt);
    }
    ::close(ends[1]);
    char text[64] = {};
    // "348 voicings found\n" is 19 bytes.
    EXPECT_EQ(::read(ends[0], text, sizeof text), 19);
    EXPECT_STREQ(text, "348 voicings found\n");
    ::close(ends[0]);
}

TEST(DescriptorBuf, RemembersWhyWritingFailed)
{
    const int full = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    int closed[2];
    // Both ends are closed, so closed[1] no longer names an open descriptor and writes to it fail.
    ASSERT_EQ(::pipe(closed), 0);
    ::close(closed[0]);
    ::close(closed[1]);
    struct Case {
        const char* name;
        int fd;
        std::string reason;
    };
    const Case cases[] = {
        {"full device", full, "No space left on device"},
        {"closed descriptor", closed[1], "Bad file descriptor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DescriptorBuf buffer(c.fd);
        std::ostream out(&buffer);
        writeLines(out);
        EXPECT_TRUE(out.bad());
        EXPECT_EQ(buffer.error(), c.reason);
    }
    ::close(full);
}

} // namespace
} // namespace tavrin
