#pragma once

#include <array>
#include <optional>
#include <streambuf>
#include <string>

namespace tavrin {

// An output stream buffer onto a file descriptor that remembers why its first
// failed write failed, so that a full disk or a closed standard output is
// reported instead of lost.
class DescriptorBuf : public std::streambuf {
public:
    explicit DescriptorBuf(int fd);
    ~DescriptorBuf() override;
    DescriptorBuf(const DescriptorBuf&) = delete;
    DescriptorBuf& operator=(const DescriptorBuf&) = delete;

    // The reason of the first failed write or flush, e.g. "No space left on device",
    // or "Bad file descriptor" from the start when `fd` is not open.
    std::optional<std::string> error() const;

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    bool flushBuffer();

    int m_fd;
    int m_errno = 0;
    std::array<char, 1 << 16> m_buffer{};
};

} // namespace tavrin
