#pragma once

#include "session/temporaryfiles.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

// Files written all or nothing, as far as the file system allows. A regular
// file (or a new one) goes first to a temporary file beside it (where the
// file system allows, one without a name until commit() names it just before
// its rename, so that not even SIGKILL leaves one behind meanwhile); commit()
// renames each over its target, keeping the old file as a backup until every
// rename has succeeded, and puts the old files back if one fails. Without
// commit() the targets are untouched and the temporaries removed, even when
// the process is ended by a signal. A FIFO or a device is written in place at
// once: it cannot be taken back. A symlink is followed to its target.
//
// Messages name the file and the reason, e.g.
// "cannot write 'out/board.svg': No such file or directory".
class FileTransaction {
public:
    FileTransaction() = default;
    ~FileTransaction();
    FileTransaction(const FileTransaction&) = delete;
    FileTransaction& operator=(const FileTransaction&) = delete;

    std::optional<std::string> stage(const std::filesystem::path& path, std::string_view bytes);
    std::optional<std::string> commit();

private:
    // An open file of its own, closed with it.
    struct Descriptor {
        int fd = -1;
        Descriptor() = default;
        Descriptor(Descriptor&& other) noexcept : fd(other.fd) { other.fd = -1; }
        Descriptor& operator=(Descriptor&&) = delete;
        ~Descriptor();
    };

    struct Staged {
        std::filesystem::path shown; // as the user wrote it
        std::filesystem::path target;
        std::string temporary;             // its hidden name beside the target
        Descriptor unnamed;                // or, until commit, a file without a name
        std::optional<std::string> backup; // the old file, while renames go on
        bool inPlace = false;              // renamed over the target
    };

    std::optional<std::string> nameUnnamed(Staged& staged);
    std::optional<std::string> replace(Staged& staged);
    void rollBack(std::size_t replaced);
    void remove(const std::string& temporary);

    TemporaryFiles m_temporaries;
    std::vector<Staged> m_staged;
};

// Writes one file as FileTransaction does.
std::optional<std::string> writeFileReplacing(const std::filesystem::path& path,
                                              std::string_view bytes);

// Whether writing to `a` and to `b` would write the same file: the same
// device and inode, or the same resolved folder and name.
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b);

} // namespace tavrin
