#pragma once

#include <string>

namespace tavrin {

// Temporary files that must not outlive the run. While one of these objects
// exists, SIGINT, SIGTERM, SIGHUP and SIGPIPE first remove every file added
// (and not yet removed from the list), then end the process as the signal
// would have.
class TemporaryFiles {
public:
    TemporaryFiles();
    ~TemporaryFiles();
    TemporaryFiles(const TemporaryFiles&) = delete;
    TemporaryFiles& operator=(const TemporaryFiles&) = delete;

    void add(const std::string& path);
    // Forgets `path` (renamed into place or already deleted).
    void forget(const std::string& path);
};

} // namespace tavrin
