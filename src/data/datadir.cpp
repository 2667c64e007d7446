/*
 * Finds the executable's directory and the directory its data files are read from.
 */
#include "data/datadir.h"

#include "data/tables.h"

namespace tavrin {

std::filesystem::path programDirectory()
{
    std::error_code error;
    // When /proc/self/exe cannot be read, the current working directory is returned instead.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : exe.parent_path();
}

std::filesystem::path dataDirectory(const std::filesystem::path& programDir)
{
    std::error_code error;
    // Either file is enough for a directory to count; an error from exists counts as the file
    // being absent.
    const auto holds = [&error](const std::filesystem::path& dir) {
        return std::filesystem::exists(dir / ChordsFileName, error) ||
               std::filesystem::exists(dir / MutingFileName, error);
    };
    if (holds(programDir))
        return programDir;
    const std::filesystem::path shared = programDir.parent_path() / "share" / "tavrin";
    // With neither directory holding a file, the program directory is returned, so the load
    // reports the file missing there.
    return holds(shared) ? shared : programDir;
}

} // namespace tavrin
