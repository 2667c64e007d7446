/*
 * Buffers output in a 64 KiB array and writes it to the descriptor when full, on sync and at
 * destruction. The first failure's errno is kept; after it flushBuffer writes nothing and returns
 * false, so overflow and sync report failure and error() gives the message.
 */
#include "cli/descriptorbuf.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tavrin {

DescriptorBuf::DescriptorBuf(int fd) : m_fd(fd)
{
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    if (::fcntl(fd, F_GETFD) < 0)
        m_errno = errno;
}

DescriptorBuf::~DescriptorBuf() { flushBuffer(); }

std::optional<std::string> DescriptorBuf::error() const
{
    if (m_errno == 0)
        return std::nullopt;
    return std::strerror(m_errno);
}

DescriptorBuf::int_type DescriptorBuf::overflow(int_type c)
{
    if (!flushBuffer())
        return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int DescriptorBuf::sync() { return flushBuffer() ? 0 : -1; }

bool DescriptorBuf::flushBuffer()
{
    const char* next = pbase();
    while (m_errno == 0 && next < pptr()) {
        const ssize_t written = ::write(m_fd, next, static_cast<std::size_t>(pptr() - next));
        // A write interrupted by a signal is retried.
        if (written < 0 && errno != EINTR)
            m_errno = errno;
        else if (written == 0)
            m_errno = EIO;
        else if (written > 0)
            next += written;
    }
    // After a failure the rest is dropped: the stream reports it once.
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    return m_errno == 0;
}

} // namespace tavrin
