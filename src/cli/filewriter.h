#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tavrin {

// Writes `bytes` to `path` as the user means it: a regular file (or a new one)
// is replaced whole or not at all, keeping its permissions; a symlink is
// followed to its target; a FIFO or device is written directly. Returns
// nothing on success, else a message naming the file and the reason, e.g.
// "cannot write 'out/board.svg': No such file or directory".
std::optional<std::string> writeFileReplacing(const std::filesystem::path& path,
                                              std::string_view bytes);

} // namespace tavrin
